#pragma once
#include "platform/scene/Sprite.h"
#include "tidewhistle/screens/ManagedWindow.h"

#include <memory>

namespace tidewhistle {

// A window with the five standard buttons: a group "bottom" of the left, centre and right buttons hung from the
// bottom edge, centred, and the side buttons "rightButtonB" and "leftButtonB" above its right and left ends,
// all scaled to the stage against the base resolution. cfg/windows.xml binds the buttons to their actions and
// gives their captions, drawn in the medium labels at the bottom and the small ones at the sides.
class MWindow : public ManagedWindow {
public:
    MWindow();
    ~MWindow() override;

    void init() override;
    void adjustContent() override;
    void dispose() override;

protected:
    std::unique_ptr<platform::scene::Sprite> _bottom;   // named "bottom", a child of the window
    std::unique_ptr<ostrane::ExtButton> _leftButton;    // children of _bottom
    std::unique_ptr<ostrane::ExtButton> _centerButton;
    std::unique_ptr<ostrane::ExtButton> _rightButton;
    std::unique_ptr<ostrane::ExtButton> _rightButtonB;   // children of the window
    std::unique_ptr<ostrane::ExtButton> _leftButtonB;

private:
    // Makes a button of the screens' skin in the slot and hangs it in the bottom group, its bottom edge on the
    // group's origin.
    ostrane::ExtButton& hangButton(std::unique_ptr<ostrane::ExtButton>& slot, int skin, const char* name);
    void placeSideButton(ostrane::ExtButton& button, double x, double overlap, double bottomHeight);
};

}   // namespace tidewhistle
