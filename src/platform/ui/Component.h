#pragma once
#include "platform/scene/Sprite.h"
#include "platform/ui/Size.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace platform::ui {

// Base of the UI kit's controls: a sprite that gathers property changes as invalidation flags and applies
// them lazily in one `commit`, the next time it is validated: before it is measured, hit-tested or drawn,
// or when asked (`validate`). Its size is either set (explicit) or measured from its content; like every
// display object, width and height are in the parent's space and setting them resizes, never scales.
class Component : public scene::Sprite {
public:
    // What changed since the last commit; subclasses read the flags in `commit`.
    enum Invalidation : std::uint32_t {
        INVALIDATION_DATA = 1u << 0,
        INVALIDATION_SIZE = 1u << 1,
        INVALIDATION_STATE = 1u << 2,
        INVALIDATION_STYLES = 1u << 3,
        INVALIDATION_LAYOUT = 1u << 4,
        INVALIDATION_SCROLL = 1u << 5,
        INVALIDATION_SELECTED = 1u << 6,
        INVALIDATION_SKIN = 1u << 7,
        INVALIDATION_ALL = 0xFFFFFFFFu,
    };

    Component() = default;

    virtual void invalidate(std::uint32_t flags = INVALIDATION_ALL);
    // During a commit: whether the commit is applying one of these flags.
    bool isInvalid(std::uint32_t flags = INVALIDATION_ALL) const {
        return ((_validating ? _committing : _invalid) & flags) != 0;
    }
    // Runs `initialize` the first time, then commits what is invalid (again while a commit invalidates).
    void validate();
    // Runs the one-time set-up now if it has not run yet; lists do this before they hand a row its data.
    void ensureInitialized();
    bool isDisposed() const { return _disposed; }

    bool isEnabled() const { return _enabled; }
    virtual void setIsEnabled(bool enabled);

    double width() const override;
    void setWidth(double value) override;
    double height() const override;
    void setHeight(double value) override;
    void setSize(double width, double height);
    void clearExplicitSize();   // measures its content again
    // The size in the component's own space, as of the last commit.
    double actualWidth() const { return _actualWidth; }
    double actualHeight() const { return _actualHeight; }
    const std::optional<double>& explicitWidth() const { return _explicitWidth; }
    const std::optional<double>& explicitHeight() const { return _explicitHeight; }
    // A measured (not explicit) size is at least this large, in the component's own units.
    double minWidth() const { return _minWidth; }
    void setMinWidth(double width) { change(_minWidth, width, INVALIDATION_SIZE); }
    double minHeight() const { return _minHeight; }
    void setMinHeight(double height) { change(_minHeight, height, INVALIDATION_SIZE); }
    // The area that takes touches is centred on the component and at least this large.
    double minTouchWidth() const { return _minTouchWidth; }
    void setMinTouchWidth(double width) { _minTouchWidth = width; }
    double minTouchHeight() const { return _minTouchHeight; }
    void setMinTouchHeight(double height) { _minTouchHeight = height; }

    scene::Rectangle getBounds(const scene::DisplayObject* targetSpace) const override;

    // Touch arbitration between nested controls: a control that drags with the current touch says so, and
    // a scroller that takes the touch over for itself cancels what the controls under the finger were doing.
    virtual bool isDraggingTouch() const { return false; }
    virtual void cancelTouch() {}

    void dispose() override;   // once; a second call does nothing

protected:
    // One-time set-up before the first commit (children that live as long as the component).
    virtual void initialize() {}
    // Applies the invalid properties; ends by reporting the measured size through `setActualSize`. By
    // default the component measures as its children.
    virtual void commit() { setActualSize(resolveSize(measureChildren())); }
    // From the top-left corner to the children's farthest right and bottom edges.
    Size measureChildren() const;
    // The size to take for what was measured: the explicit size where set, else at least the minimum.
    Size resolveSize(Size measured) const;
    // Records the size of the last commit; announces UiEvent::RESIZE when it changed.
    void setActualSize(double width, double height);
    void setActualSize(Size size) { setActualSize(size.width, size.height); }
    // The box grown to the minimum touch size, in the component's space.
    scene::Rectangle hitArea() const;

    void draw(scene::Painter& painter, const scene::RenderState& state) override;
    scene::DisplayObject* hitTestContent(scene::Point local) override;
    // For controls that take touches all over their hit area: the child under the point, else the control.
    scene::DisplayObject* hitChildOrBox(scene::Point local);

    // Stores a property and raises the flags when the value differs.
    template <class T, class V>
    void change(T& field, V&& value, std::uint32_t flags) {
        if (field == value) return;
        field = std::forward<V>(value);
        invalidate(flags);
    }

    // Validation on demand from const accessors: measuring is lazy, not a visible change.
    void validateForReading() const { const_cast<Component*>(this)->validate(); }

private:
    static constexpr int MAX_COMMIT_PASSES = 8;

    std::uint32_t _invalid = INVALIDATION_ALL;
    std::uint32_t _committing = 0;   // the flags of the commit that runs
    bool _initialized = false;
    bool _validating = false;
    bool _disposed = false;
    bool _enabled = true;
    std::optional<double> _explicitWidth;
    std::optional<double> _explicitHeight;
    double _actualWidth = 0;
    double _actualHeight = 0;
    double _minWidth = 0;
    double _minHeight = 0;
    double _minTouchWidth = 0;
    double _minTouchHeight = 0;
};

}   // namespace platform::ui
