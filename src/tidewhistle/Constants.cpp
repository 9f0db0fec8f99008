#include "tidewhistle/Constants.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <set>

#ifndef TW_VERSION
#error "TW_VERSION must be defined by the build (the project version)"
#endif

namespace tidewhistle {

const std::string_view Constants::VERSION = TW_VERSION;
const std::string_view Constants::VERSION_LONG = Constants::VERSION;

namespace {

enum class Scope { Shared, Store, Platform };

// How one service setting is found in the settings file and what its value must look like.
struct SettingRule {
    std::string_view name;
    Scope scope;
    std::string_view pattern;   // the whole value must match
    std::string_view form;      // the pattern in words, for messages
};

constexpr std::string_view UUID_PATTERN =
    "[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}";

// In the order of Constants::Setting.
constexpr std::array<SettingRule, 18> RULES{{
    {"APP_ID", Scope::Store, "[0-9]{9}|\\?{33}", "a 9-digit number or 33 question marks"},
    {"MORE_GAMES_URL", Scope::Store, "https?://[^\\s?]+/moregames\\.html\\?app_id=%s&qvrel=%s",
     "a web address ending in moregames.html?app_id=%s&qvrel=%s"},
    {"STORE_APP_URL", Scope::Store, "https?://\\S+|\\?{41}", "a web address or 41 question marks"},
    {"STORE_FACEBOOK_POST_IMAGE_URL", Scope::Store, "https?://\\S+", "a web address"},
    {"CHARTBOOST_APP_ID", Scope::Store, "[0-9a-f]{24}", "24 lower-case hexadecimal characters"},
    {"CHARTBOOST_APP_SIGNATURE", Scope::Store, "[0-9a-f]{40}", "40 lower-case hexadecimal characters"},
    {"FLURRY_ANALYTICS_API_KEY", Scope::Store, "[A-Z0-9]{20}", "20 upper-case letters and digits"},
    {"SCORELOOP_GAME_ID", Scope::Platform, UUID_PATTERN, "a UUID of 36 characters"},
    {"SCORELOOP_GAME_SECRET", Scope::Platform, "[A-Za-z0-9+/=]{56}", "56 characters of Base64 text"},
    {"AD_COLONY_APP_ID", Scope::Platform, "[a-z0-9]{25}", "25 lower-case letters and digits"},
    {"AD_COLONY_ZONE_1_ID", Scope::Platform, "[a-z0-9]{24}", "24 lower-case letters and digits"},
    {"AD_COLONY_ZONE_2_ID", Scope::Platform, "\\?{10}|[a-z0-9]{24}",
     "10 question marks or 24 lower-case letters and digits"},
    {"TAPJOY_APP_ID", Scope::Platform, UUID_PATTERN, "a UUID of 36 characters"},
    {"TAPJOY_SECRET_KEY", Scope::Platform, "[A-Za-z0-9]{20}", "20 letters and digits"},
    {"FACEBOOK_APP_ID", Scope::Shared, "[0-9]{15}", "a 15-digit number"},
    {"GOOGLE_PLAY_BILLING_PUBLIC_KEY", Scope::Shared, "[A-Za-z0-9+/=]{392}", "392 characters of Base64 text"},
    {"C_KEY", Scope::Shared, "[ -~]{32}", "32 printable ASCII characters"},
    {"NETWORK_PROBE_URL", Scope::Shared, "(https?://\\S+)?", "empty or a web address"},
}};

constexpr std::array<std::string_view, 3> STORE_NAMES{"GOOGLE_PLAY", "APPLE_APP_STORE", "AMAZON"};
constexpr std::array<std::string_view, 2> PLATFORM_NAMES{"ANDROID", "IOS"};

std::string_view storeName() { return STORE_NAMES.at(static_cast<std::size_t>(Constants::STORE)); }
std::string_view platformName() { return PLATFORM_NAMES.at(static_cast<std::size_t>(Constants::PLATFORM)); }

const SettingRule* findRule(std::string_view name) {
    const auto it = std::find_if(RULES.begin(), RULES.end(), [&](const SettingRule& r) { return r.name == name; });
    return it == RULES.end() ? nullptr : &*it;
}

// "C_KEY", or "APP_ID for store GOOGLE_PLAY": how a message names one entry.
std::string describe(std::string_view name, std::string_view attribute, std::string_view target) {
    std::string text = "\"" + std::string(name) + "\"";
    if (!attribute.empty()) text += " for " + std::string(attribute) + " " + std::string(target);
    return text;
}

// The entries of one settings file that apply to this build's store and platform, by setting name.
using Entries = std::map<std::string, std::string, std::less<>>;

// How a message names the entry of one <setting> element.
std::string describeNode(const pugi::xml_node& node, std::string_view name) {
    if (node.attribute("store")) return describe(name, "store", node.attribute("store").value());
    if (node.attribute("platform")) return describe(name, "platform", node.attribute("platform").value());
    return describe(name, "", "");
}

// Whether one <setting> element applies to this build; none when its store or platform does not fit its rule.
std::optional<bool> appliesToBuild(const pugi::xml_node& node, const SettingRule& rule, std::string& error) {
    const std::string_view store = node.attribute("store").value();
    const std::string_view platform = node.attribute("platform").value();
    const std::string name = "\"" + std::string(rule.name) + "\"";
    switch (rule.scope) {
    case Scope::Shared:
        if (store.empty() && platform.empty()) return true;
        error = "setting " + name + " is shared by every build and takes no store or platform";
        return std::nullopt;
    case Scope::Store:
        if (std::find(STORE_NAMES.begin(), STORE_NAMES.end(), store) == STORE_NAMES.end() || !platform.empty()) {
            error = "setting " + name + " needs a store: GOOGLE_PLAY, APPLE_APP_STORE or AMAZON";
            return std::nullopt;
        }
        return store == storeName();
    case Scope::Platform:
        if (std::find(PLATFORM_NAMES.begin(), PLATFORM_NAMES.end(), platform) == PLATFORM_NAMES.end() ||
            !store.empty()) {
            error = "setting " + name + " needs a platform: ANDROID or IOS";
            return std::nullopt;
        }
        return platform == platformName();
    }
    return std::nullopt;
}

std::optional<Entries> readEntries(const std::filesystem::path& file, std::string& error) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(file.c_str());
    if (parsed.status == pugi::status_file_not_found || parsed.status == pugi::status_io_error) {
        error = "cannot read the settings file";
        return std::nullopt;
    }
    if (!parsed) {
        error = std::string("broken XML at byte ") + std::to_string(parsed.offset) + ": " + parsed.description();
        return std::nullopt;
    }
    const pugi::xml_node root = document.child("settings");
    if (!root) {
        error = "the root element is not <settings>";
        return std::nullopt;
    }
    Entries entries;
    std::set<std::string> seen;
    for (const pugi::xml_node& node : root.children("setting")) {
        const SettingRule* rule = findRule(node.attribute("name").value());
        if (!rule) continue;   // settings of other parts of the program
        const std::string entry = describeNode(node, rule->name);
        if (!seen.insert(entry).second) {
            error = "setting " + entry + " is given twice";
            return std::nullopt;
        }
        if (!node.attribute("value")) {
            error = "setting " + entry + " has no value attribute";
            return std::nullopt;
        }
        const std::optional<bool> applies = appliesToBuild(node, *rule, error);
        if (!applies) return std::nullopt;
        if (*applies) entries.emplace(rule->name, node.attribute("value").value());
    }
    return entries;
}

std::string entryForBuild(const SettingRule& rule) {
    switch (rule.scope) {
    case Scope::Store: return describe(rule.name, "store", storeName());
    case Scope::Platform: return describe(rule.name, "platform", platformName());
    case Scope::Shared: break;
    }
    return describe(rule.name, "", "");
}

std::array<std::string, RULES.size()>& settingValues() {
    static std::array<std::string, RULES.size()> values;
    return values;
}

} // namespace

const std::string& Constants::setting(Setting which) {
    return settingValues()[static_cast<std::size_t>(which)];
}

bool Constants::init(const std::filesystem::path& assetsDir, std::string& error) {
    static_assert(RULES.size() == static_cast<std::size_t>(Setting::COUNT));
    error.clear();
    const std::filesystem::path baseFile = assetsDir / "cfg" / "settings.xml";
    const std::optional<Entries> base = readEntries(baseFile, error);
    if (!base) {
        error = baseFile.string() + ": " + error;
        return false;
    }
    std::filesystem::path overrideFile;
    Entries overrides;
    if (const char* named = std::getenv("TIDEWHISTLE_SETTINGS"); named && *named) {
        overrideFile = named;
        std::optional<Entries> read = readEntries(overrideFile, error);
        if (!read) {
            error = overrideFile.string() + " (named by TIDEWHISTLE_SETTINGS): " + error;
            return false;
        }
        overrides = std::move(*read);
    }

    std::array<std::string, RULES.size()> values;
    for (std::size_t i = 0; i < RULES.size(); ++i) {
        const SettingRule& rule = RULES[i];
        const bool overridden = overrides.contains(rule.name);
        const Entries& source = overridden ? overrides : *base;
        const std::filesystem::path& file = overridden ? overrideFile : baseFile;
        const auto found = source.find(rule.name);
        if (found == source.end()) {
            error = baseFile.string() + ": setting " + entryForBuild(rule) + " is missing";
            return false;
        }
        if (!std::regex_match(found->second, std::regex(std::string(rule.pattern)))) {
            error = file.string() + ": setting " + entryForBuild(rule) + " is not " + std::string(rule.form);
            return false;
        }
        values[i] = found->second;
    }
    settingValues() = std::move(values);
    return true;
}

int Constants::frameRateFor(int platform, std::string_view osDescription, int width, int height) {
    constexpr int DEFAULT_RATE = 60;
    if (platform == PLATFORM_IOS) {
        for (const auto& [model, rate] : IOS_FRAME_RATES)
            if (osDescription.find(model) != std::string_view::npos) return rate;
        return DEFAULT_RATE;
    }
    if (platform == PLATFORM_ANDROID) {
        const int shortSide = std::min(width, height);
        for (const auto& [side, rate] : ANDROID_FRAME_RATES)
            if (side >= shortSide) return rate;
    }
    return DEFAULT_RATE;
}

} // namespace tidewhistle
