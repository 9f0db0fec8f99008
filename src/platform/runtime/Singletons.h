#pragma once
#include <functional>
#include <vector>

namespace platform::runtime {

// The registry of every live singleton: each one adds its destroyer when it is created, and destroyAll tears
// them down newest first, so that a test (or a restart) can build a fresh game from nothing.
class Singletons {
public:
    Singletons() = delete;

    // Called by Singleton<T> right after an instance is created.
    static void add(std::function<void()> destroyer);
    // Destroys every singleton in reverse order of creation; one created by a destructor on the way is destroyed too.
    static void destroyAll();
    static bool empty();

private:
    static std::vector<std::function<void()>>& destroyers();
};

}   // namespace platform::runtime
