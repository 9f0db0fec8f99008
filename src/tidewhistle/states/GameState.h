#pragma once
#include "tidewhistle/states/IStateFactory.h"
#include "tidewhistle/states/State.h"
#include "tidewhistle/states/WindowInfo.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform::scene {
class DisplayObjectContainer;
class Event;
}   // namespace platform::scene

namespace tidewhistle {

class ManagedWindow;

// A state that owns one window: entering shows it, exiting hides it, and the window's show and hide events are the
// state's reports, so a transition lasts as long as the window's animation. Its row of the state table tells how the
// window is built (class or factory), when (with the table or at the first entry), whether it is kept between
// entries and whether it hides the window of the state below while it is up.
class GameState final : public State {
public:
    static constexpr std::string_view CLASS_NAME = "com.quorvane.tidewhistle.states.GameState";

    // Makes the state of a row; a row whose window description is malformed or names a class that is not
    // registered is reported and makes none, so the table is refused at load instead of failing on screen.
    class Factory final : public IStateFactory {
    public:
        std::unique_ptr<State> createState(const std::string& id, const Data& row) override;
    };

    GameState(std::string id, WindowInfo windowInfo);
    ~GameState() override;

    // The container that every window state adds its window to, on top of its other children: the game root.
    static void setWindowHost(platform::scene::DisplayObjectContainer* host) { _windowHost = host; }

    ManagedWindow* window() const { return _window.get(); }
    const WindowInfo& windowInfo() const { return _windowInfo; }

    void enter(const Data& data) override;
    void exit(const Data& data) override;
    void yield(const Data& data) override;
    void raise(const Data& data) override;
    void dump(const Data& data) override;
    void dispose() override;

private:
    void onWindowShowStarted(platform::scene::Event& event);
    void onWindowShowFinished(platform::scene::Event& event);
    void onWindowHideStarted(platform::scene::Event& event);
    void onWindowHideFinished(platform::scene::Event& event);

    void instantiateWindow();
    std::unique_ptr<ManagedWindow> createWindow() const;
    void initializeWindow();
    void addWindowListeners();
    void removeWindowListeners();
    void hidePreviousWindow();
    void restorePreviousWindow();
    // Takes the (cached) window off the root; it stays in the state.
    void takeWindowOffRoot();
    // Takes the window out of the state, which hears no more of it; the caller removes and disposes it.
    std::unique_ptr<ManagedWindow> takeWindow();
    void discardWindow();   // disposes the window, then takes it off the root and destroys it

    static inline platform::scene::DisplayObjectContainer* _windowHost = nullptr;   // not owned

    WindowInfo _windowInfo;
    std::unique_ptr<ManagedWindow> _window;
    bool _windowInitialized = false;                  // init and initFromXml have run on the current window
    ManagedWindow* _hiddenPreviousWindow = nullptr;   // the lower state's window made invisible; not owned
};

}   // namespace tidewhistle
