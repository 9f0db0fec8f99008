#pragma once

namespace tidewhistle {

// Names the window states, the windows, the window factories and the button actions of the game to the framework's
// class registry by their full class names, as the state table and cfg/windows.xml give them. Registering twice
// changes nothing.
class WindowClasses final {
public:
    WindowClasses() = delete;

    static void registerAll();
};

}   // namespace tidewhistle
