#pragma once
#include "platform/scene/Quad.h"
#include "platform/ui/Component.h"
#include "platform/ui/RangeControl.h"
#include "platform/ui/ScrollPolicy.h"
#include "platform/ui/Size.h"

#include <array>
#include <functional>
#include <memory>

namespace platform::scene {
class Event;
class Touch;
}   // namespace platform::scene

namespace platform::ui {

// A view onto content larger than itself. A touch that moves at least `minimumDragDistance` along an
// axis that scrolls becomes a drag: the scroller takes the touch over from the controls under the finger
// (they neither trigger nor go on dragging), unless told not to, and the content follows the finger from
// where it left that distance; released while moving, it is thrown and slows down over the following
// frames. A touch that stays within the distance is a tap for the content. Clips the content to the view
// unless told not to, and shows a vertical scroll bar from a factory over its right edge. Announces
// UiEvent::SCROLL on every change of position and SCROLL_START / SCROLL_COMPLETE around a drag and its
// throw.
class Scroller : public Component {
public:
    using ScrollBarFactory = std::function<std::unique_ptr<RangeControl>()>;

    Scroller();
    ~Scroller() override;

    ScrollPolicy horizontalScrollPolicy() const { return _horizontalPolicy; }
    void setHorizontalScrollPolicy(ScrollPolicy policy) { change(_horizontalPolicy, policy, INVALIDATION_SCROLL); }
    ScrollPolicy verticalScrollPolicy() const { return _verticalPolicy; }
    void setVerticalScrollPolicy(ScrollPolicy policy) { change(_verticalPolicy, policy, INVALIDATION_SCROLL); }
    bool clipContent() const { return _clipContent; }
    void setClipContent(bool clip) { change(_clipContent, clip, INVALIDATION_STYLES); }
    // In the scroller's own units.
    double minimumDragDistance() const { return _minimumDragDistance; }
    void setMinimumDragDistance(double distance) { _minimumDragDistance = distance; }
    // Whether a drag takes the touch from the controls under the finger (on unless told otherwise). Rows that
    // judge for themselves whether a touch was a tap turn it off and still hear the release.
    bool cancelsControlTouches() const { return _cancelsControlTouches; }
    void setCancelsControlTouches(bool cancels) { _cancelsControlTouches = cancels; }

    double horizontalScrollPosition() const { return _position[X]; }
    void setHorizontalScrollPosition(double position) { scrollToPosition(position, _position[Y]); }
    double verticalScrollPosition() const { return _position[Y]; }
    void setVerticalScrollPosition(double position) { scrollToPosition(_position[X], position); }
    double maxHorizontalScrollPosition() const;
    double maxVerticalScrollPosition() const;
    void scrollToPosition(double horizontal, double vertical);   // clamped into the range
    void scrollToTop() { setVerticalScrollPosition(0); }
    // Ends a drag (the rest of its touch scrolls no more) or a throw where it is.
    void stopScrolling();
    bool isScrolling() const { return _dragging || _throwing; }

    // The bar is made at once (replacing the one before), owned by the scroller and kept in step with the
    // vertical position.
    void setVerticalScrollBarFactory(const ScrollBarFactory& factory);
    RangeControl* verticalScrollBar() const { return _verticalBar.get(); }

    bool isDraggingTouch() const override { return _dragging; }
    void cancelTouch() override { stopScrolling(); }   // an outer scroller took the touch over

protected:
    enum Axis { X, Y };

    // The display object that scrolls; a child of the scroller from its set-up on.
    virtual scene::DisplayObject& viewPort() = 0;
    // The content's size for a view of that size (0: unconstrained).
    virtual Size measureContent(Size view) = 0;
    // After each commit: the part of the content in view, in the content's space.
    virtual void viewChanged(const scene::Rectangle& visible) { (void)visible; }
    // A touch on the scroller ended without becoming a drag.
    virtual void tapped(const scene::Touch& touch) { (void)touch; }

    void initialize() override;
    void commit() override;
    scene::DisplayObject* hitTestContent(scene::Point local) override;

private:
    struct Sample {   // where the finger had scrolled to, and when
        double time = 0;
        double position[2] = {0, 0};
    };

    bool scrolls(Axis axis) const;
    double maxPosition(Axis axis) const;
    void clampPosition();
    void refreshScrollBar();
    bool anotherControlDrags(const scene::Touch& touch) const;
    bool leftTapDistance(scene::Point finger) const;
    void press(scene::Point finger);
    void beginDrag(const scene::Touch& touch, scene::Point finger);
    void addSample();
    void dragTo(scene::Point finger);
    void release();
    void finishScrolling();
    void onTouch(scene::Event& event);
    void onEnterFrame(scene::Event& event);
    void onScrollBarChange(scene::Event& event);
    void throwStep(double seconds);

    static constexpr int SAMPLES = 8;   // frames of the finger's path, more than the throw looks back on

    ScrollPolicy _horizontalPolicy = ScrollPolicy::AUTO;
    ScrollPolicy _verticalPolicy = ScrollPolicy::AUTO;
    bool _clipContent = true;
    double _minimumDragDistance = 10;
    bool _cancelsControlTouches = true;
    double _position[2] = {0, 0};
    Size _content;
    scene::Quad _clip{1, 1};   // detached: the content's mask, placed in the content's space

    std::unique_ptr<RangeControl> _verticalBar;
    bool _updatingBar = false;

    bool _touchDown = false;
    bool _dragging = false;
    bool _throwing = false;
    scene::Point _dragStart;   // where the content began to follow the finger, in the scroller's space
    double _dragStartPosition[2] = {0, 0};
    double _clock = 0;   // seconds of frames seen since the touch began
    std::array<Sample, SAMPLES> _samples;
    int _sampleCount = 0;
    double _velocity[2] = {0, 0};   // of the throw, units per second
};

}   // namespace platform::ui
