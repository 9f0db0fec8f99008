#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assetc {

// The service settings of cfg/settings.xml: <settings> holds <setting name store|platform value/> rows. A private
// file named by TIDEWHISTLE_SETTINGS, in the same layout, replaces the rows it lists (same name, store and platform).
class Settings {
public:
    struct Row {
        std::string name;
        std::string store;      // empty when the setting does not depend on the store
        std::string platform;   // empty when it does not depend on the platform
        std::string value;
        std::string file;   // where the row was read
    };

    static constexpr const char* OVERRIDE_VARIABLE = "TIDEWHISTLE_SETTINGS";

    // The base file merged with the override file, when one is given. AssetError on an unreadable or malformed file.
    static Settings load(const std::filesystem::path& base, const std::optional<std::filesystem::path>& overrides);
    static std::optional<std::filesystem::path> overrideFromEnvironment();

    const std::string& baseFile() const { return _baseFile; }
    const Row* find(const std::string& name, const std::string& store = "", const std::string& platform = "") const;
    std::string required(const std::string& name) const;   // a store- and platform-independent value, or AssetError

private:
    void merge(const std::filesystem::path& file);
    static bool sameSetting(const Row& a, const Row& b);   // same name, store and platform

    std::vector<Row> _rows;
    std::string _baseFile;
};

}   // namespace assetc
