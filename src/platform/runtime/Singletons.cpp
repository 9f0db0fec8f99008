/*
 * Keeps the destroyers as a stack that creation pushes onto and destroyAll() pops.
 */
#include "platform/runtime/Singletons.h"

#include <utility>

namespace platform::runtime {

std::vector<std::function<void()>>& Singletons::destroyers() {
    static std::vector<std::function<void()>> list;
    return list;
}

void Singletons::add(std::function<void()> destroyer) {
    destroyers().push_back(std::move(destroyer));
}

void Singletons::destroyAll() {
    auto& list = destroyers();
    while (!list.empty()) {
        auto destroy = std::move(list.back());
        // Removed before the call, because a destructor may create a singleton and push onto this
        // same list.
        list.pop_back();
        destroy();
    }
}

bool Singletons::empty() {
    return destroyers().empty();
}

}   // namespace platform::runtime
