/*
 * Reads the optional "window" object of a state row into a WindowInfo. Faults gather in the reader
 * while the fields are read, and only at the end does fromRow choose between the description and
 * one joined fault text.
 */
#include "tidewhistle/states/WindowInfo.h"

#include "platform/codec/DataReader.h"

#include <fmt/ranges.h>

namespace tidewhistle {

namespace {

using platform::codec::DataReader;

// An optional text member; a value of another kind is a fault of the reader.
std::optional<std::string> optionalText(const DataReader& window, std::string_view key) {
    // An absent key is no fault; it leaves the field empty, which hasWindow relies on.
    if (!window.has(key)) return std::nullopt;
    return window.text(key);
}

}   // namespace

std::optional<WindowInfo> WindowInfo::fromRow(const Data& row, std::string& fault) {
    WindowInfo info;
    const DataReader reader(row, "dat06");
    const std::optional<DataReader> window = reader.optionalObject("window");
    if (window) {
        info.clazz = optionalText(*window, "class-name");
        info.factoryClass = optionalText(*window, "factory-class-name");
        info.factoryObjectId = optionalText(*window, "factory-object-id");
        info.name = optionalText(*window, "name");
        info.lazyInstantiation = window->flag("lazy-instantiation", false);
        info.cache = window->flag("cache", false);
        info.hidePrevious = window->flag("hide-previous", false);
    }
    // Checked once after all fields, so the text can name several faults together, separated by ";
    // ".
    if (reader.ok()) return info;
    fault = fmt::format("{}", fmt::join(reader.faults(), "; "));
    return std::nullopt;
}

}   // namespace tidewhistle
