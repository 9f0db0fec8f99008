#pragma once
#include "platform/scene/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/Component.h"
#include "platform/ui/SkinSet.h"
#include "platform/ui/TextFormat.h"

#include <algorithm>
#include <string>

namespace platform::scene {
class Event;
}

namespace platform::ui {

// An on/off switch: a track with the thumb at its left end while off and at its right end while on. A tap
// anywhere on it flips it; a drag moves the thumb along the track, and the release settles on the side
// the thumb is nearer to. The on or off text, when set, fills the part of the track that the thumb leaves
// free. Announces UiEvent::CHANGE.
class ToggleSwitch : public Component {
public:
    ToggleSwitch();

    bool isSelected() const { return _selected; }
    void setIsSelected(bool selected);

    void setTrackSkin(const Skin& skin);
    Button& thumb() { return _thumb; }   // to skin it
    void setOnText(std::string text) { change(_onText, std::move(text), INVALIDATION_DATA); }
    void setOffText(std::string text) { change(_offText, std::move(text), INVALIDATION_DATA); }
    void setTextFormat(TextFormat format) { change(_textFormat, std::move(format), INVALIDATION_STYLES); }
    const scene::TextField& onField() const { return _onField; }
    const scene::TextField& offField() const { return _offField; }

    bool isDraggingTouch() const override { return _dragging; }
    void cancelTouch() override;

protected:
    void initialize() override;
    void commit() override;
    scene::DisplayObject* hitTestContent(scene::Point local) override { return hitChildOrBox(local); }

private:
    double thumbTravel() const { return std::max(0.0, actualWidth() - _thumb.width()); }
    void placeText(scene::TextField& field, const std::string& text, double left, double right);
    void onTouch(scene::Event& event);

    // Movement that turns a touch from a tap into a drag, in the switch's units.
    static constexpr double DRAG_DISTANCE = 8;

    SkinSet _track;   // the up look only, a child while set
    Button _thumb;
    scene::TextField _onField{0, 0};
    scene::TextField _offField{0, 0};
    std::string _onText;
    std::string _offText;
    TextFormat _textFormat;
    bool _selected = false;
    bool _pressed = false;
    bool _dragging = false;
    double _pressX = 0;       // where the touch began
    double _dragThumbX = 0;   // the thumb's place while dragged
};

}   // namespace platform::ui
