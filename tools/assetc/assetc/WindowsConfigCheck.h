#pragma once
#include "assetc/AssetIndex.h"
#include "assetc/Diagnostics.h"

#include <pugixml.hpp>

#include <filesystem>
#include <string>

namespace assetc {

// Checks cfg/windows.xml: under <windows>, one element per window configuration, named by the window's name in the
// state table; its attributes x, y, modal, darken and music; optional showAnimation and hideAnimation; and under
// <components> the window's named children, nested as its display tree, each with an optional triggerSound, a
// text key in `text` and a triggerAction (action class, state id, data as a JSON object).
class WindowsConfigCheck {
public:
    static void run(const std::filesystem::path& file, AssetIndex& index, Diagnostics& diagnostics);

private:
    WindowsConfigCheck(std::string file, AssetIndex& index, Diagnostics& diagnostics)
        : _file(std::move(file)), _index(index), _diagnostics(diagnostics) {}

    void checkWindow(const pugi::xml_node& window);
    void checkAnimation(const pugi::xml_node& animation, const char* fade, const char* const* numbers);
    void checkComponents(const pugi::xml_node& parent);   // every named child below parent, at any depth
    void checkAction(const pugi::xml_node& action);
    void fault(const pugi::xml_node& node, const char* attribute, const std::string& problem);
    void referIfSet(NameKind kind, const pugi::xml_node& node, const char* attribute);
    void requireNumber(const pugi::xml_node& node, const char* attribute);
    void requireFraction(const pugi::xml_node& node, const char* attribute);   // 0 to 1

    std::string _file;
    AssetIndex& _index;
    Diagnostics& _diagnostics;
};

}   // namespace assetc
