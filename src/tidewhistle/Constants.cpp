/*
 * Loads the service settings of one build from XML into a single process-wide array, and looks up
 * frame rates. Constants::init reads the base file and then, if the environment names one, an
 * override file; readEntries passes each element to readEntry, and only those that appliesToBuild
 * accepts for this store and platform are kept. init then walks RULES, picks a source for each
 * setting, checks the value against the rule's pattern and publishes the whole array at the end.
 * The header's accessors read that array by position, so until init has succeeded they return
 * empty strings.
 */
#include "tidewhistle/Constants.h"

#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"
#include "platform/runtime/TextFile.h"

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

// TW_VERSION has to expand to a quoted string; a bare 1.2 would not convert to a string_view.
const std::string_view Constants::VERSION = TW_VERSION;
// Views the same characters as VERSION, so the two stay equal until this line gets a text of its
// own.
const std::string_view Constants::VERSION_LONG = Constants::VERSION;

namespace {

using platform::codec::DataReader;

// Decides which attribute a <setting> element must carry: none for Shared, store for Store,
// platform for Platform. appliesToBuild enforces it.
enum class Scope { Shared, Store, Platform };

// How one service setting is found in the settings file and what its value must look like.
struct SettingRule {
    // Compared exactly, including case, with the name attribute in the file; it is also the key in
    // Entries.
    std::string_view name;
    Scope scope;
    std::string_view pattern;   // the whole value must match
    // Completes the message "setting ... is not ...", so it must read as a noun phrase. It
    // describes the expected value because the message leaves out the actual one.
    std::string_view form;      // the pattern in words, for messages
};

// Groups of 8, 4, 4, 4 and 12 digits with four hyphens, which makes the 36 characters the rules'
// messages speak of.
constexpr std::string_view UUID_PATTERN = "[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}";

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

// Indexed by Constants::STORE, so the order must follow the STORE_ numbers: 2 is AMAZON. The same
// texts are the accepted values of the store attribute.
constexpr std::array<std::string_view, 3> STORE_NAMES{"GOOGLE_PLAY", "APPLE_APP_STORE", "AMAZON"};
// Indexed by Constants::PLATFORM. Only numbers 0 and 1 have a name; for a higher one the at() in
// platformName throws std::out_of_range.
constexpr std::array<std::string_view, 2> PLATFORM_NAMES{"ANDROID", "IOS"};

std::string_view storeName() {
    return STORE_NAMES.at(static_cast<std::size_t>(Constants::STORE));
}
std::string_view platformName() {
    return PLATFORM_NAMES.at(static_cast<std::size_t>(Constants::PLATFORM));
}

// Null when no rule has the name. Otherwise the pointer leads into the constant table and stays
// valid for the whole run.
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

// The attributes of one <setting> element, all as text, for the typed reader.
DataReader::Data attributesOf(const pugi::xml_node& node) {
    // Starts as an object, so an element without attributes gives the reader an empty object and
    // not a null. If an attribute is repeated, the last one wins.
    DataReader::Data attributes = DataReader::Data::object();
    for (const pugi::xml_attribute& attribute : node.attributes()) attributes[attribute.name()] = attribute.value();
    return attributes;
}

// How a message names the entry of one <setting> element.
std::string describeSetting(const DataReader& setting, std::string_view name) {
    if (setting.has("store")) return describe(name, "store", setting.text("store", ""));
    if (setting.has("platform")) return describe(name, "platform", setting.text("platform", ""));
    return describe(name, "", "");
}

// Whether one <setting> element applies to this build; none when its store or platform does not fit its rule.
std::optional<bool> appliesToBuild(const DataReader& setting, const SettingRule& rule, std::string& error) {
    // With an empty default, a missing attribute and an empty one look the same to the checks
    // below.
    const std::string store = setting.text("store", "");
    const std::string platform = setting.text("platform", "");
    const std::string name = "\"" + std::string(rule.name) + "\"";
    switch (rule.scope) {
    case Scope::Shared:
        if (store.empty() && platform.empty()) return true;
        error = "setting " + name + " is shared by every build and takes no store or platform";
        return std::nullopt;
    case Scope::Store:
        // A misspelled store is an error rather than an entry for some other build. Otherwise
        // store="AMAZN" would be skipped quietly and the setting would later look missing.
        if (std::find(STORE_NAMES.begin(), STORE_NAMES.end(), store) == STORE_NAMES.end() || !platform.empty()) {
            error = "setting " + name + " needs a store: GOOGLE_PLAY, APPLE_APP_STORE or AMAZON";
            return std::nullopt;
        }
        // False is a normal result: a well-formed AMAZON entry is simply skipped in a GOOGLE_PLAY
        // build.
        return store == storeName();
    case Scope::Platform:
        if (std::find(PLATFORM_NAMES.begin(), PLATFORM_NAMES.end(), platform) == PLATFORM_NAMES.end() ||
            !store.empty()) {
            error = "setting " + name + " needs a platform: ANDROID or IOS";
            return std::nullopt;
        }
        return platform == platformName();
    }
    // Each enumerator returns inside the switch; this only closes the function for the compiler.
    return std::nullopt;
}

// The <settings> element of the file, or none with what is wrong in `error`. The file is read whole first, so a
// directory or a device is refused as such (the XML reader took a directory's size for a huge allocation).
std::optional<pugi::xml_document> readDocument(const std::filesystem::path& file, std::string& error) {
    std::string reason;
    const std::optional<std::string> text = platform::runtime::TextFile::readSilently(file, reason);
    if (!text) {
        error = "cannot read the settings file: " + reason;
        return std::nullopt;
    }
    std::optional<pugi::xml_document> document(std::in_place);
    // load_buffer parses a copy of its own, so the document stays usable after `text` is destroyed
    // on return.
    const pugi::xml_parse_result parsed = document->load_buffer(text->data(), text->size());
    if (!parsed) {
        // The message holds only an offset and the parser's fixed description, so no setting value
        // from the file gets into it.
        error = std::string("broken XML at byte ") + std::to_string(parsed.offset) + ": " + parsed.description();
        return std::nullopt;
    }
    if (!document->child("settings")) {
        error = "the root element is not <settings>";
        return std::nullopt;
    }
    return document;
}

// The entry of one <setting> element into `entries`; false with what is wrong in `error`. A name the game does
// not know is reported and left out, since it is almost always a typo that would keep the placeholder.
bool readEntry(const std::filesystem::path& file, const pugi::xml_node& node, Entries& entries,
               std::set<std::string>& seen, std::string& error) {
    const DataReader::Data attributes = attributesOf(node);
    const DataReader setting(attributes, file.string(), DataReader::Values::Text);
    // An element without a name reads as "", matches no rule and is therefore left out as unknown.
    const std::string name = setting.text("name", "");
    const SettingRule* rule = findRule(name);
    if (!rule) {
        platform::codec::report(file.string(), "unknown setting \"{}\"; it is left out", name);
        return true;
    }
    const std::string entry = describeSetting(setting, rule->name);
    // Duplicates are judged by name and target together: APP_ID may appear once for each store,
    // but twice for AMAZON fails even in a GOOGLE_PLAY build. The set belongs to one file, so an
    // override file can repeat what the base file holds.
    if (!seen.insert(entry).second) {
        error = "setting " + entry + " is given twice";
        return false;
    }
    // Read before the target is considered, so a missing value is an error in another store's
    // entry too. The pattern is checked later in init, and only for the values this build uses.
    const std::string value = setting.text("value");
    if (!setting.ok()) {
        error = "setting " + entry + ": " + setting.faults().front();
        return false;
    }
    const std::optional<bool> applies = appliesToBuild(setting, *rule, error);
    if (!applies) return false;
    if (*applies) entries.emplace(rule->name, value);
    return true;
}

// All or nothing: the first bad element discards what was read so far. An empty map is a valid
// result; from the override file it means that nothing is overridden.
std::optional<Entries> readEntries(const std::filesystem::path& file, std::string& error) {
    const std::optional<pugi::xml_document> document = readDocument(file, error);
    if (!document) return std::nullopt;
    Entries entries;
    std::set<std::string> seen;
    for (const pugi::xml_node& node : document->child("settings").children("setting"))
        if (!readEntry(file, node, entries, seen, error)) return std::nullopt;
    return entries;
}

// Names the entry this build looks for, so that a message about a missing setting shows which
// attribute to write, such as "APP_ID" for store GOOGLE_PLAY.
std::string entryForBuild(const SettingRule& rule) {
    switch (rule.scope) {
    case Scope::Store: return describe(rule.name, "store", storeName());
    case Scope::Platform: return describe(rule.name, "platform", platformName());
    case Scope::Shared: break;
    }
    return describe(rule.name, "", "");
}

// Built on first use, with every string empty. init replaces the contents without a lock, so it
// must not run while another thread reads a setting.
std::array<std::string, RULES.size()>& settingValues() {
    static std::array<std::string, RULES.size()> values;
    return values;
}

}   // namespace

// The index is not checked: Setting::COUNT would read past the end. The reference stays valid for
// the run, but its text changes if init succeeds again.
const std::string& Constants::setting(Setting which) {
    return settingValues()[static_cast<std::size_t>(which)];
}

bool Constants::init(const std::filesystem::path& assetsDir, std::string& error) {
    // Compares the counts only. Two rules in swapped order still compile, and each accessor would
    // then return the other's value.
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
    // Unset and empty both mean no override. A named file that cannot be read fails the start
    // instead of falling back to the base file.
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
        // Precedence is decided for each setting: an override file holding only C_KEY supplies
        // that one value and the base file the other 17.
        const bool overridden = overrides.contains(rule.name);
        const Entries& source = overridden ? overrides : *base;
        const std::filesystem::path& file = overridden ? overrideFile : baseFile;
        const auto found = source.find(rule.name);
        // Only the base file can get here, because the overrides are chosen just when they contain
        // the name; hence the message names baseFile.
        if (found == source.end()) {
            error = baseFile.string() + ": setting " + entryForBuild(rule) + " is missing";
            return false;
        }
        // Override values meet the same rule as base values. An eight-digit APP_ID is refused with
        // "is not a 9-digit number or 33 question marks", without showing the digits.
        if (!std::regex_match(found->second, std::regex(std::string(rule.pattern)))) {
            error = file.string() + ": setting " + entryForBuild(rule) + " is not " + std::string(rule.form);
            return false;
        }
        values[i] = found->second;
    }
    // Published only after every rule has passed, so a failed init leaves the earlier values
    // untouched.
    settingValues() = std::move(values);
    return true;
}

int Constants::frameRateFor(int platform, std::string_view osDescription, int width, int height) {
    constexpr int DEFAULT_RATE = 60;
    if (platform == PLATFORM_IOS) {
        // A substring search, since the description may hold more than the model: one containing
        // "iPad1,1" gives 45, and an unlisted model gets the default.
        for (const auto& [model, rate] : IOS_FRAME_RATES)
            if (osDescription.find(model) != std::string_view::npos) return rate;
        return DEFAULT_RATE;
    }
    if (platform == PLATFORM_ANDROID) {
        // Using the shorter side makes the result independent of the device's orientation.
        const int shortSide = std::min(width, height);
        // Takes the first row that is large enough, which relies on the ascending order. For
        // 800x480 the short side 480 passes over 240 and 320 and gives 50; 540 falls to the 640
        // row and gives 55; 800 is beyond the last row and gets the default.
        for (const auto& [side, rate] : ANDROID_FRAME_RATES)
            if (side >= shortSide) return rate;
    }
    return DEFAULT_RATE;
}

}   // namespace tidewhistle
