#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::runtime {

// The phone or tablet this run pretends to be: its operating-system and manufacturer texts, its full-screen
// resolution and whether it has an accelerometer. Chosen by name with --device; "desktop" is the default.
class DeviceProfile {
public:
    DeviceProfile(std::string name, std::string osDescription, std::string manufacturer, int screenWidth,
                  int screenHeight, bool accelerometerSupported);

    static std::optional<DeviceProfile> byName(std::string_view name);
    static std::vector<std::string> names();   // in the order they are listed in --help

    const std::string& name() const { return _name; }
    const std::string& osDescription() const { return _osDescription; }   // "iPhone OS 6.1 iPhone5,1", ...
    const std::string& manufacturer() const { return _manufacturer; }     // "Android ...", "iOS ...", "Linux"
    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }
    bool accelerometerSupported() const { return _accelerometerSupported; }

private:
    static std::vector<DeviceProfile> all();

    std::string _name;
    std::string _osDescription;
    std::string _manufacturer;
    int _screenWidth;
    int _screenHeight;
    bool _accelerometerSupported;
};

}   // namespace platform::runtime
