#pragma once
#include "platform/scene/TextAlign.h"
#include "platform/scene/TextField.h"
#include "platform/ui/ButtonState.h"
#include "platform/ui/Component.h"
#include "platform/ui/Padding.h"
#include "platform/ui/Size.h"
#include "platform/ui/SkinSet.h"
#include "platform/ui/TextFormat.h"

#include <string>

namespace platform::scene {
class Event;
class Touch;
}   // namespace platform::scene

namespace platform::ui {

// A skinned push or toggle button: a skin per state (stretched to the button's size), an optional icon
// per state and a label, placed together inside the paddings by the alignment. A release inside the
// button (its hit area: the box grown to at least the minimum touch size) after a press on it triggers it;
// a touch
// that slides out, or that a scroller takes over, does not. Measures to its skin or its content.
class Button : public Component {
public:
    enum class IconPosition { TOP, BOTTOM, LEFT, RIGHT };

    Button();

    // Skins and icons: objects stay the caller's; textures become images of the button's own.
    void setUpSkin(const Skin& skin) { setLook(_skins, SkinSet::Slot::UP, skin); }
    void setDownSkin(const Skin& skin) { setLook(_skins, SkinSet::Slot::DOWN, skin); }
    void setDisabledSkin(const Skin& skin) { setLook(_skins, SkinSet::Slot::DISABLED, skin); }
    void setSelectedSkin(const Skin& skin) { setLook(_skins, SkinSet::Slot::SELECTED, skin); }
    void setIcon(const Skin& icon) { setLook(_icons, SkinSet::Slot::UP, icon); }
    void setDownIcon(const Skin& icon) { setLook(_icons, SkinSet::Slot::DOWN, icon); }
    void setDisabledIcon(const Skin& icon) { setLook(_icons, SkinSet::Slot::DISABLED, icon); }
    void setSelectedIcon(const Skin& icon) { setLook(_icons, SkinSet::Slot::SELECTED, icon); }
    scene::DisplayObject* currentSkin() const;
    scene::DisplayObject* currentIcon() const;

    const std::string& label() const { return _label; }
    void setLabel(std::string label) { change(_label, std::move(label), INVALIDATION_DATA); }
    const TextFormat& labelFormat() const { return _labelFormat; }
    void setLabelFormat(TextFormat format) { change(_labelFormat, std::move(format), INVALIDATION_STYLES); }
    const scene::TextField& labelField() const;   // placed and sized to the text

    scene::HAlign horizontalAlign() const { return _horizontalAlign; }
    void setHorizontalAlign(scene::HAlign align) { change(_horizontalAlign, align, INVALIDATION_LAYOUT); }
    scene::VAlign verticalAlign() const { return _verticalAlign; }
    void setVerticalAlign(scene::VAlign align) { change(_verticalAlign, align, INVALIDATION_LAYOUT); }
    IconPosition iconPosition() const { return _iconPosition; }
    void setIconPosition(IconPosition position) { change(_iconPosition, position, INVALIDATION_LAYOUT); }
    const Padding& padding() const { return _padding; }
    void setPadding(const Padding& padding) { change(_padding, padding, INVALIDATION_LAYOUT); }
    double gap() const { return _gap; }   // between icon and label
    void setGap(double gap) { change(_gap, gap, INVALIDATION_LAYOUT); }

    bool isSelected() const { return _selected; }
    void setIsSelected(bool selected);   // announces UiEvent::CHANGE
    bool isToggle() const { return _toggle; }
    void setIsToggle(bool toggle) { _toggle = toggle; }   // a toggle flips its selection when triggered

    ButtonState currentState() const { return isEnabled() ? _state : ButtonState::DISABLED; }
    void setIsEnabled(bool enabled) override;
    void cancelTouch() override;

protected:
    void initialize() override;
    void commit() override;
    scene::DisplayObject* hitTestContent(scene::Point local) override;

    // A tap: flips a toggle, then announces UiEvent::TRIGGERED.
    virtual void trigger();

private:
    void setLook(SkinSet& set, SkinSet::Slot slot, const Skin& look);
    void showLook(scene::DisplayObject*& shown, scene::DisplayObject* next, int index);
    void refreshLooks();
    void refreshLabel();
    Size measureLabel(double maxWidth);
    Size contentSize(Size icon, Size label) const;
    void layoutContent(Size icon, Size label);
    bool isInside(const scene::Touch& touch) const;
    void setState(ButtonState state);
    void onTouch(scene::Event& event);

    SkinSet _skins;
    SkinSet _icons;
    scene::DisplayObject* _shownSkin = nullptr;   // one of the looks, a child while shown
    scene::DisplayObject* _shownIcon = nullptr;
    scene::TextField _labelField{0, 0};
    std::string _label;
    TextFormat _labelFormat;
    scene::HAlign _horizontalAlign = scene::HAlign::CENTER;
    scene::VAlign _verticalAlign = scene::VAlign::CENTER;
    IconPosition _iconPosition = IconPosition::LEFT;
    Padding _padding;
    double _gap = 0;
    bool _selected = false;
    bool _toggle = false;
    ButtonState _state = ButtonState::UP;
    bool _pressed = false;   // a press on the button that has not ended or been taken over
};

}   // namespace platform::ui
