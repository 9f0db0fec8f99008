#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace tidewhistle {

// How a window state builds and keeps its window, from the "window" object of its row in the state table: by class
// or by a factory, now or at the first entry, kept between entries or not, and whether it hides the window below.
struct WindowInfo {
    using Data = nlohmann::ordered_json;

    std::optional<std::string> clazz;             // a window class built without arguments; wins over a factory
    std::optional<std::string> factoryClass;      // a window factory, reached through its instance
    std::optional<std::string> factoryObjectId;   // the id handed to the factory
    std::optional<std::string> name;              // the window's element of cfg/windows.xml
    bool lazyInstantiation = false;
    bool cache = false;
    bool hidePrevious = false;

    bool hasWindow() const { return clazz || factoryClass; }

    // The description of a state row; a row without "window" gives the empty one. None, with the reason in
    // fault, when the object or one of its fields has the wrong form.
    static std::optional<WindowInfo> fromRow(const Data& row, std::string& fault);
};

}   // namespace tidewhistle
