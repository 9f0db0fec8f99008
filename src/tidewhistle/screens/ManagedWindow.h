#pragma once
#include "ostrane/ExtButton.h"
#include "ostrane/ExtTextField.h"
#include "ostrane/Window.h"
#include "platform/ui/TextFormat.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform::scene {
class Texture;
}

namespace tidewhistle {

// Base of every window of the game: the framework's configurable window with the two hooks its state calls, to
// build the children once (after the textures are loaded) and to lay them out for the stage before every show.
// A subclass calls the base init, adjustContent and show first and the base dispose last.
class ManagedWindow : public ostrane::Window {
public:
    virtual void init() {}
    virtual void adjustContent() {}
    // The framework's show; windows with intro animations of their own start them here.
    virtual void show(double delay = 0) { Window::show(delay); }

protected:
    // The stage in pixels (the base resolution while the window is off the stage).
    double stageWidth();
    double stageHeight();
    // The window scale: the smaller of stage width / 1136 and stage height / 640.
    double windowScale();

    // A display object's size before its own scaling, as the layouts measure buttons.
    static double ownWidth(const platform::scene::DisplayObject& object) { return object.getBounds(&object).width; }
    static double ownHeight(const platform::scene::DisplayObject& object) { return object.getBounds(&object).height; }

    // Scales the object to the window scale (times its own factor) and centres it across the stage, its top edge
    // `top` base units below the stage's.
    void placeAtTop(platform::scene::DisplayObject& object, double top, double factor = 1);

    // The labels of the screens: white, in the small (30), the medium (44) and the large (60) bitmap font.
    static const platform::ui::TextFormat& textFormatSmall();
    static const platform::ui::TextFormat& textFormatMedium();
    static const platform::ui::TextFormat& textFormatLarge();
    // A text field of the screens, white in the given format, centred both ways and taking no touches.
    static std::unique_ptr<ostrane::ExtTextField> makeTextField(std::string name, double width, double height,
                                                                const platform::ui::TextFormat& format);
    // A texture of the screens' atlas at the content scale; null, reported with its name, when it is missing.
    static platform::scene::Texture* screenTexture(std::string_view name);
    // Takes a child out of the tree, disposes it and drops it; nothing for an empty slot.
    template <class T>
    static void release(std::unique_ptr<T>& child) {
        if (!child) return;
        child->removeFromParent();
        child->dispose();
        child.reset();
    }
    // A framework button named `name` with the skins "screen_button_<skin>_up" and "_down", measured.
    static std::unique_ptr<ostrane::ExtButton> makeScreenButton(int skin, std::string name);
};

}   // namespace tidewhistle
