/*
 * Checks the game's constants in two ways: fixed values against their own names or literals, and
 * settings that Constants::init reads from XML at run time. The settings tests share one path:
 * validRows builds a complete list, a test alters it, toXml turns it into text, and the fixture
 * writes it into a temporary assets folder. Then init runs, and the test reads either the
 * accessors or the error text. Expected values follow the store and platform of the build, so one
 * run covers one column of each table. The environment variable TIDEWHISTLE_SETTINGS, which names
 * the override file, is state of the whole process, so the fixture clears it around each test.
 */
#include "tidewhistle/Constants.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using tidewhistle::Constants;

namespace {

// Pairs the text a constant holds with the identifier it was declared under. The name views a
// string literal, so it stays valid for the whole run.
struct Named {
    std::string_view value;
    std::string_view name;
};
// The # operator turns the bare argument into text, without the Constants:: qualifier:
// NAMED(EVENT_GAME_PAUSED) gives the value of Constants::EVENT_GAME_PAUSED and the name
// "EVENT_GAME_PAUSED".
#define NAMED(constant)                                                                                                \
    Named {                                                                                                            \
        Constants::constant, #constant                                                                                 \
    }

// The list is kept by hand, so a new event or state constant is covered only once it is added
// here.
TEST(ConstantsNames, EventNamesAndStateIdsEqualTheirNames) {
    const std::vector<Named> names{
        NAMED(EVENT_GAME_PAUSED),
        NAMED(EVENT_GAME_RESUMED),
        NAMED(EVENT_GAME_RESET),
        NAMED(EVENT_QUIT_APPLICATION_REQUESTED),
        NAMED(EVENT_POWER_UP_UPGRADE_PURCHASED),
        NAMED(EVENT_POWER_UP_CONSUMABLE_PURCHASED),
        NAMED(EVENT_START_AHEAD_CONSUMABLE_PURCHASED),
        NAMED(EVENT_MOUNT_PURCHASED),
        NAMED(EVENT_GAME_MODE_RUN_PURCHASED),
        NAMED(EVENT_POWER_UP_UPGRADE_PURCHASE_CANCELLED),
        NAMED(EVENT_POWER_UP_CONSUMABLE_PURCHASE_CANCELLED),
        NAMED(EVENT_START_AHEAD_CONSUMABLE_PURCHASE_CANCELLED),
        NAMED(EVENT_MOUNT_PURCHASE_CANCELLED),
        NAMED(EVENT_GAME_MODE_RUN_PURCHASE_CANCELLED),
        NAMED(EVENT_TOKEN_COLLISION),
        NAMED(EVENT_STAGE_SECTION_CREATED),
        NAMED(EVENT_STAGE_SECTION_DISPOSED),
        NAMED(EVENT_STAGE_SECTION_POWER_UP_CREATED),
        NAMED(EVENT_STAGE_SECTION_HAZARD_CREATED),
        NAMED(EVENT_STAGE_SECTION_HAZARD_DISPOSED),
        NAMED(EVENT_GOLDFISH_CREATED),
        NAMED(EVENT_GOLDFISH_DISPOSED),
        NAMED(EVENT_POWER_UP_ENABLED),
        NAMED(EVENT_POWER_UP_DISABLED),
        NAMED(EVENT_POWER_UP_UPDATE),
        NAMED(EVENT_GOLD_COIN_COLLISION_WHILE_MAGNET_ON),
        NAMED(EVENT_PLAYER_POSITION_CHANGED),
        NAMED(EVENT_PLAYER_MOUNTED),
        NAMED(EVENT_PLAYER_UNMOUNTED),
        NAMED(EVENT_PLAYER_FALLING),
        NAMED(EVENT_PLAYER_DIED),
        NAMED(EVENT_GAME_ENDED),
        NAMED(EVENT_SECOND_CHANCE_ACTIVATED),
        NAMED(EVENT_CAPTURE_RAY_HIT),
        NAMED(EVENT_CAPTURE_RAY_FINISHED_FIRING),
        NAMED(EVENT_BALANCE_CHANGED),
        NAMED(EVENT_STORE_AFFORDABLE_QUANTITY_CHANGED),
        NAMED(EVENT_ACHIEVEMENT_EARNED),
        NAMED(EVENT_QUIT_APPLICATION_CONFIRMED),
        NAMED(EVENT_SCORES_USER_AUTHENTICATION_SUCCESS),
        NAMED(EVENT_SCORES_USER_AUTHENTICATION_FAILURE),
        NAMED(EVENT_SCORES_SCORE_REPORT_SUCCESS),
        NAMED(EVENT_SCORES_SCORE_REPORT_FAILURE),
        NAMED(EVENT_SCORES_ACHIEVEMENT_REPORT_SUCCESS),
        NAMED(EVENT_SCORES_ACHIEVEMENT_REPORT_FAILURE),
        NAMED(EVENT_SCORES_LEADERBOARD_LOAD_SUCCESS),
        NAMED(EVENT_SCORES_LEADERBOARD_LOAD_FAILURE),
        NAMED(EVENT_SCORES_ACHIEVEMENTS_LOAD_SUCCESS),
        NAMED(EVENT_SCORES_ACHIEVEMENTS_LOAD_FAILURE),
        NAMED(EVENT_SCORES_FRIENDS_LOAD_SUCCESS),
        NAMED(EVENT_SCORES_FRIENDS_LOAD_FAILURE),
        NAMED(GAME_STATE_SPLASH_PRELOADER),
        NAMED(GAME_STATE_MAIN_MENU),
        NAMED(GAME_STATE_GAMEPLAY),
        NAMED(GAME_STATE_SHOP),
        NAMED(GAME_STATE_SCORES),
        NAMED(GAME_STATE_INGAME_MENU),
        NAMED(GAME_STATE_LEVEL_END),
        NAMED(GAME_STATE_MORE),
        NAMED(GAME_STATE_SETTINGS),
        NAMED(GAME_STATE_MORE_GAMES),
        NAMED(GAME_STATE_NEWS),
        NAMED(GAME_STATE_RESTART_CONFIRMATION),
        NAMED(GAME_STATE_QUIT_CONFIRMATION),
        NAMED(GAME_STATE_RESET_GAME_CONFIRMATION),
        NAMED(GAME_STATE_SOCIAL_EXT_ACTION),
        NAMED(GAME_STATE_SOCIAL_ERROR_MESSAGE),
        NAMED(GAME_STATE_NETWORK_UNAVAILABLE),
        NAMED(GAME_STATE_PURCHASE_CONFIRMATION),
        NAMED(GAME_STATE_CURRENCY_OFFER_PURCHASE_CONFIRMATION),
        NAMED(GAME_STATE_NOT_ENOUGH_FUNDS_CONFIRMATION),
        NAMED(GAME_STATE_RESTORE_INAPP_PURCHASES),
        NAMED(GAME_STATE_OFFER_MAGNET),
        NAMED(GAME_STATE_MOUNT_BONUS_INFO),
        NAMED(GAME_STATE_PURCHASE_FAILED),
        NAMED(GAME_STATE_RESTORE_PURCHASES_FAILED),
        NAMED(GAME_STATE_CONTENT_NOT_AVAILABLE),
        NAMED(GAME_STATE_REWARD_AD_OPT_IN),
        NAMED(GAME_STATE_RUN_MODE_UNLOCKED),
    };
    // EXPECT rather than ASSERT lets the loop go on, so one run reports every constant that
    // differs from its name.
    for (const Named& n : names) EXPECT_EQ(n.value, n.name);
}

TEST(ConstantsNames, AnalyticsNamesDropThePrefixButTheChecksumErrorsKeepIt) {
    const std::vector<Named> names{
        NAMED(FLURRY_EVENT_ACHIEVEMENT_EARNED),
        NAMED(FLURRY_EVENT_PRODUCT_PURCHASED),
        NAMED(FLURRY_EVENT_IAP_FAILED),
        NAMED(FLURRY_EVENT_PLAY_RUN_END),
        NAMED(FLURRY_EVENT_GAME_INIT),
        NAMED(FLURRY_EVENT_IN_APPS_RESTORE_REQUEST),
        NAMED(FLURRY_EVENT_IN_APPS_RESTORED),
        NAMED(FLURRY_EVENT_PURCHASE_REFUNDED),
        NAMED(FLURRY_EVENT_FACEBOOK_LIKE),
        NAMED(FLURRY_EVENT_FACEBOOK_ANNOUNCE),
        NAMED(FLURRY_EVENT_TWITTER_ANNOUNCE),
        NAMED(FLURRY_EVENT_FACEBOOK_PLAY_RUN_RESULT_ANNOUNCE),
        NAMED(FLURRY_EVENT_TWITTER_PLAY_RUN_RESULT_ANNOUNCE),
        NAMED(FLURRY_EVENT_LEADERBOARDS_OPENED),
        NAMED(FLURRY_EVENT_GAME_RESET),
        NAMED(FLURRY_EVENT_INCIDENT_A),
        NAMED(FLURRY_EVENT_INCIDENT_B),
        NAMED(FLURRY_EVENT_INCIDENT_C),
        NAMED(FLURRY_EVENT_INCIDENT_D),
        NAMED(FLURRY_EVENT_INCIDENT_E),
    };
    // Cuts the 13 characters of the prefix by length, without looking at them:
    // FLURRY_EVENT_GAME_RESET must hold "GAME_RESET". Only names that carry the prefix belong in
    // the list, and one shorter than 13 characters would make substr throw.
    for (const Named& n : names) EXPECT_EQ(n.value, n.name.substr(std::string_view("FLURRY_EVENT_").size()));
    // These two hold their full name, prefix included, so they would fail in the loop above and
    // are compared one by one.
    EXPECT_EQ(Constants::FLURRY_EVENT_CONFIGURATION_CHECKSUM_ERROR, "FLURRY_EVENT_CONFIGURATION_CHECKSUM_ERROR");
    EXPECT_EQ(Constants::FLURRY_EVENT_SAVEGAME_CHECKSUM_ERROR, "FLURRY_EVENT_SAVEGAME_CHECKSUM_ERROR");
}

TEST(ConstantsBuildTarget, TheAppStoreIsTheOnlyIosBuild) {
    // Any store other than Apple's is expected to mean Android. STORE is fixed by the build, so
    // the other branch is exercised only by a build for another store.
    const int expected =
        Constants::STORE == Constants::STORE_APPLE_APP_STORE ? Constants::PLATFORM_IOS : Constants::PLATFORM_ANDROID;
    EXPECT_EQ(Constants::PLATFORM, expected);
    // The version is pinned as a literal, so raising it means changing this line as well.
    EXPECT_EQ(Constants::VERSION, "1.0.0");
    EXPECT_EQ(Constants::VERSION_LONG, Constants::VERSION);
}

// Each row gives a platform, an OS text and a screen size with the frame rate expected for them;
// the failure message prints the whole input, since the rows have no labels.
TEST(ConstantsFrameRate, AndroidByShortSideAndIosByModel) {
    struct Case {
        int platform;
        std::string_view os;
        int width, height, rate;
    };
    const int ANDROID = Constants::PLATFORM_ANDROID;
    const int IOS = Constants::PLATFORM_IOS;
    for (const Case c : {
             // The Android rows pin the steps by the smaller side, whichever way round the screen
             // is given: 800x480 has 480 and gets 50, while 481x854 has 481 and already gets 55.
             // The iOS rows differ by the model in the OS text, with 45 for iPhone2,1 and iPad1,1.
             // The Linux row has the size of the first Android row yet expects 60, not 30.
             Case{ANDROID, "", 320, 240, 30},
             Case{ANDROID, "", 241, 400, 30},
             Case{ANDROID, "", 480, 320, 30},
             Case{ANDROID, "", 800, 480, 50},
             Case{ANDROID, "", 481, 854, 55},
             Case{ANDROID, "", 1136, 640, 55},
             Case{ANDROID, "", 1280, 720, 60},
             Case{ANDROID, "", 1920, 1080, 60},
             Case{IOS, "iPhone OS 4.2.1 iPhone2,1", 480, 320, 45},
             Case{IOS, "iPhone OS 5.1 iPad1,1", 1024, 768, 45},
             Case{IOS, "iPhone OS 6.0 iPad3,4", 2048, 1536, 60},
             Case{IOS, "iPhone OS 7.0 iPhone6,1", 1136, 640, 60},
             Case{Constants::PLATFORM_LINUX, "Linux", 320, 240, 60},
         })
        EXPECT_EQ(Constants::frameRateFor(c.platform, c.os, c.width, c.height), c.rate)
            << c.platform << " " << c.os << " " << c.width << "x" << c.height;
}

// One <setting> row of a fixture file; scope is "store", "platform" or empty.
struct Row {
    // The target is the store or platform the value applies to. toXml writes it only when scope is
    // set, so a row without a scope loses its target silently.
    std::string name, scope, target, value;
};

// The order must match the numbers of Constants::STORE, because tests use that number as an index
// here and into the letters "abc". Reordering the names alone would make them expect another
// store's column.
constexpr std::array<const char*, 3> STORES{"GOOGLE_PLAY", "APPLE_APP_STORE", "AMAZON"};
// Indexed by Constants::PLATFORM in the same way, and matched by the letters "AI".
constexpr std::array<const char*, 2> PLATFORMS{"ANDROID", "IOS"};

// A complete settings file whose per-store values carry the letters a, b, c and per-platform values A, I.
std::vector<Row> validRows() {
    // Settings shared by all builds have neither scope nor target. The key has 32 characters
    // because a shorter one is refused, and 390 letters plus "==" make 392, a multiple of four as
    // padded Base64 needs.
    std::vector<Row> rows{
        {"C_KEY", "", "", std::string(32, 'k')},
        {"NETWORK_PROBE_URL", "", "", ""},
        {"FACEBOOK_APP_ID", "", "", "123456789012345"},
        {"GOOGLE_PLAY_BILLING_PUBLIC_KEY", "", "", std::string(390, 'Q') + "=="},
    };
    // Runs parallel to STORES: folders[i] belongs to STORES[i].
    const std::string folders[] = {"android_google_play", "ios_apple_app_store", "android_amazon"};
    for (std::size_t i = 0; i < STORES.size(); ++i) {
        // One letter per store marks its values, so a test can tell from a value which column it
        // came from: index 1 gives 'b', and its CHARTBOOST_APP_ID is 24 times 'b'.
        const char c = "abc"[i];
        const auto add = [&](const char* name, const std::string& value) {
            rows.push_back({name, "store", STORES[i], value});
        };
        // Index 1 is APPLE_APP_STORE, the one store given a numeric id here, so this test on i
        // depends on the order of STORES.
        add("APP_ID", i == 1 ? "123456789" : std::string(33, '?'));
        // The '&' in this address is deliberate input: it has to be escaped on writing and come
        // back decoded on reading.
        add("MORE_GAMES_URL", "https://games.example/" + folders[i] + "/moregames.html?app_id=%s&qvrel=%s");
        add("STORE_APP_URL", std::string("https://s.example/") + c);
        add("STORE_FACEBOOK_POST_IMAGE_URL", std::string("https://s.example/") + c + ".jpg");
        add("CHARTBOOST_APP_ID", std::string(24, c));
        add("CHARTBOOST_APP_SIGNATURE", std::string(40, c));
        // toupper returns an int, hence the cast back to char; store 1 gets 20 times 'B'.
        add("FLURRY_ANALYTICS_API_KEY", std::string(20, static_cast<char>(std::toupper(c))));
    }
    for (std::size_t i = 0; i < PLATFORMS.size(); ++i) {
        const char c = "AI"[i];
        const auto add = [&](const char* name, const std::string& value) {
            rows.push_back({name, "platform", PLATFORMS[i], value});
        };
        // The same for both platforms, so this value cannot show which column was read; those
        // built from the letter can.
        add("SCORELOOP_GAME_ID", "b503c45a-ce7b-4865-820a-1e5cb839656f");
        add("SCORELOOP_GAME_SECRET", std::string(56, c));
        add("AD_COLONY_APP_ID", std::string(25, static_cast<char>(std::tolower(c))));
        add("AD_COLONY_ZONE_1_ID", std::string(24, static_cast<char>(std::tolower(c))));
        add("AD_COLONY_ZONE_2_ID", std::string(10, '?'));
        add("TAPJOY_APP_ID", "8b1d46e6-e82d-47ad-99b2-970051eebccd");
        add("TAPJOY_SECRET_KEY", std::string(20, c));
    }
    // The list has 39 rows: 4 shared, 7 for each of 3 stores and 7 for each of 2 platforms.
    return rows;
}

// Replaces only '&', turning "a&b" into "a&amp;b". A row value holding '<' or a double quote would
// pass unchanged and give broken XML, so the rows must not use them.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '&' ? std::string("&amp;") : std::string(1, c);
    return out;
}

// Writes one setting element per row, in list order, so duplicates survive and can be tested. Name
// and target go in unescaped.
std::string toXml(const std::vector<Row>& rows) {
    std::string xml = "<settings>\n";
    for (const Row& r : rows) {
        xml += "  <setting name=\"" + r.name + "\"";
        // A row with scope "store" and target "AMAZON" gets the attribute store="AMAZON"; an empty
        // scope adds no attribute at all.
        if (!r.scope.empty()) xml += " " + r.scope + "=\"" + r.target + "\"";
        xml += " value=\"" + escaped(r.value) + "\"/>\n";
    }
    return xml + "</settings>\n";
}

// The name as the settings file spells it. With at, a platform number beyond the table throws
// instead of reading past its end.
std::string buildPlatformName() {
    return PLATFORMS.at(static_cast<std::size_t>(Constants::PLATFORM));
}

// A temporary assets folder with cfg/settings.xml, and an override file beside it.
class ConstantsSettings : public ::testing::Test {
protected:
    // The variable is cleared here too, so that one set in the developer's shell cannot bring a
    // private file into the tests.
    void SetUp() override {
        std::filesystem::create_directories(_dir / "cfg");
        ::unsetenv("TIDEWHISTLE_SETTINGS");
    }
    void TearDown() override { ::unsetenv("TIDEWHISTLE_SETTINGS"); }

    void writeSettings(const std::string& text) { write(_dir / "cfg" / "settings.xml", text); }
    // Also points the variable at the new file, so the next init reads it. The path is returned
    // for tests that look for it in a message.
    std::filesystem::path writeOverride(const std::string& text) {
        auto path = _dir / "private.xml";
        write(path, text);
        ::setenv("TIDEWHISTLE_SETTINGS", path.c_str(), 1);
        return path;
    }
    // Files and variable must be in place before this call. A failure leaves its message in
    // _error, which the tests then search.
    bool init() { return Constants::init(_dir, _error); }

    // The temporary stream closes at the end of the statement, so the text is flushed before init
    // opens the file. Opening truncates, which lets a loop rewrite the same file for each case.
    static void write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

    // Must stay above _dir: members are initialised in the order of declaration, and _dir refers
    // to what this object's path() yields.
    testsupport::TemporaryDirectory _folder{"tw-settings"};
    const std::filesystem::path& _dir = _folder.path();
    std::string _error;
};

TEST_F(ConstantsSettings, TakesTheColumnsOfThisBuildsStoreAndPlatform) {
    writeSettings(toXml(validRows()));
    // ASSERT ends the test here on failure, as the accessors below are worth comparing only after
    // a successful init.
    ASSERT_TRUE(init()) << _error;
    // For store number 1 this expects 24 times 'b'; a value from another store's row would show
    // another letter.
    EXPECT_EQ(Constants::CHARTBOOST_APP_ID(), std::string(24, "abc"[Constants::STORE]));
    EXPECT_EQ(Constants::TAPJOY_SECRET_KEY(), std::string(20, "AI"[Constants::PLATFORM]));
    EXPECT_EQ(Constants::C_KEY(), std::string(32, 'k'));
    // An empty value is accepted and kept, unlike a setting whose value attribute is absent, which
    // is an error.
    EXPECT_EQ(Constants::NETWORK_PROBE_URL(), "");
    EXPECT_EQ(Constants::MORE_GAMES_URL().find("&amp;"), std::string::npos);
}

TEST_F(ConstantsSettings, TheOverrideFileReplacesOnlyTheSettingsItLists) {
    writeSettings(toXml(validRows()));
    // The letter 'p' differs from the 'k' of the main file, so the value read back shows which
    // file won.
    writeOverride(toXml({{"C_KEY", "", "", std::string(32, 'p')}}));
    ASSERT_TRUE(init()) << _error;
    EXPECT_EQ(Constants::C_KEY(), std::string(32, 'p'));
    EXPECT_EQ(Constants::FACEBOOK_APP_ID(), "123456789012345");
}

TEST_F(ConstantsSettings, AMissingOverrideFileIsNamed) {
    // The main file is complete, so only the absent override can make init fail.
    writeSettings(toXml(validRows()));
    ::setenv("TIDEWHISTLE_SETTINGS", (_dir / "absent.xml").c_str(), 1);
    EXPECT_FALSE(init());
    EXPECT_NE(_error.find("absent.xml"), std::string::npos) << _error;
    EXPECT_NE(_error.find("TIDEWHISTLE_SETTINGS"), std::string::npos) << _error;
}

TEST_F(ConstantsSettings, AWrongValueInTheOverrideNamesTheOverrideAndNotTheValue) {
    writeSettings(toXml(validRows()));
    // The row is for the build's own store and has 18 characters where validRows gives 40.
    const auto overrideFile =
        writeOverride(toXml({{"CHARTBOOST_APP_SIGNATURE", "store",
                              STORES.at(static_cast<std::size_t>(Constants::STORE)), "secretsecretsecret"}}));
    EXPECT_FALSE(init());
    EXPECT_NE(_error.find(overrideFile.string()), std::string::npos) << _error;
    EXPECT_NE(_error.find("CHARTBOOST_APP_SIGNATURE"), std::string::npos) << _error;
    // Messages may end up in logs, so the rejected value must not appear in them.
    EXPECT_EQ(_error.find("secretsecretsecret"), std::string::npos) << _error;
}

TEST_F(ConstantsSettings, ABrokenFileOrSettingIsReportedByName) {
    // Matches name and target together, so the setting's row for the other platform stays and only
    // this build's is missing.
    const auto without = [](std::string name, std::string target) {
        std::vector<Row> rows = validRows();
        std::erase_if(rows, [&](const Row& r) { return r.name == name && r.target == target; });
        return toXml(rows);
    };
    const auto with = [](const Row& extra) {
        std::vector<Row> rows = validRows();
        rows.push_back(extra);
        return toXml(rows);
    };
    // Overwrites every row of that name. That suits shared settings, which have one row; a store
    // setting would end up as three copies of the same row.
    const auto replaced = [](const std::string& name, const Row& row) {
        std::vector<Row> rows = validRows();
        for (Row& r : rows)
            if (r.name == name) r = row;
        return toXml(rows);
    };
    struct Case {
        std::string label, text;
        std::vector<std::string> expected;
    };
    // Each case lists fragments the message must contain, not its full wording. The short key has
    // 31 characters, one below the 32 required. The last case leaves out nearly every other
    // setting too, yet the message must still name C_KEY and its absent value.
    const std::vector<Case> cases{
        {"broken XML", "<settings><setting name=", {"settings.xml", "broken XML"}},
        {"wrong root", "<config/>", {"settings.xml", "<settings>"}},
        {"missing for this platform",
         without("TAPJOY_SECRET_KEY", buildPlatformName()),
         {"settings.xml", "\"TAPJOY_SECRET_KEY\" for platform " + buildPlatformName(), "missing"}},
        {"given twice", with({"C_KEY", "", "", std::string(32, 'k')}), {"\"C_KEY\"", "twice"}},
        {"short key",
         replaced("C_KEY", {"C_KEY", "", "", "k31k31k31k31k31k31k31k31k31k31k"}),
         {"settings.xml", "\"C_KEY\"", "32 printable"}},
        {"store setting without a store", with({"APP_ID", "", "", "123456789"}), {"\"APP_ID\"", "needs a store"}},
        {"shared setting with a store",
         replaced("FACEBOOK_APP_ID", {"FACEBOOK_APP_ID", "store", "AMAZON", "1"}),
         {"\"FACEBOOK_APP_ID\"", "takes no store"}},
        {"unknown platform", with({"TAPJOY_APP_ID", "platform", "PALM", "x"}), {"needs a platform"}},
        {"no value", "<settings><setting name=\"C_KEY\"/></settings>", {"\"C_KEY\"", "value: missing"}},
    };
    for (const Case& c : cases) {
        writeSettings(c.text);
        EXPECT_FALSE(init()) << c.label;
        for (const std::string& part : c.expected)
            EXPECT_NE(_error.find(part), std::string::npos) << c.label << ": " << _error;
    }
    // With the file gone but its folder still there, init must report a read failure rather than a
    // fault in the XML.
    std::filesystem::remove(_dir / "cfg" / "settings.xml");
    EXPECT_FALSE(init());
    EXPECT_NE(_error.find("cannot read"), std::string::npos) << _error;
}

// An override that is a directory or cannot be read says so (a directory was "could not allocate memory", and an
// abort under ASan); the message names the file and the variable, never a value.
TEST_F(ConstantsSettings, AnOverrideThatIsNoReadableFileSaysSo) {
    writeSettings(toXml(validRows()));
    // The content is valid, so only the permissions removed next can make this file fail.
    const auto unreadable = writeOverride(toXml({{"C_KEY", "", "", std::string(32, 'p')}}));
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    // /dev/zero never reaches an end, so it has to be turned away by its type before anything
    // tries to read it whole.
    std::vector<Case> cases{{_dir, "it is a directory"}, {"/dev/zero", "it is not a regular file"}};
    if (::geteuid() != 0) cases.push_back({unreadable, "Permission denied"});   // root reads it all the same
    for (const Case& c : cases) {
        ::setenv("TIDEWHISTLE_SETTINGS", c.file.c_str(), 1);
        EXPECT_FALSE(init()) << c.file;
        // Compares the path, the variable and the reason as one run of text, so their order and
        // punctuation are fixed too.
        EXPECT_NE(_error.find(c.file.string() +
                              " (named by TIDEWHISTLE_SETTINGS): cannot read the settings file: " + c.reason),
                  std::string::npos)
            << _error;
    }
}

// A name the game does not know (a typo would leave the placeholder in force) is reported by name; the value is
// never printed.
TEST_F(ConstantsSettings, AnUnknownSettingIsReportedAndLeftOut) {
    writeSettings(toXml(validRows()));
    // "C_KEYS" stands for a mistyped C_KEY. An unknown name is no error: init succeeds and only
    // warns.
    const auto overrideFile = writeOverride(toXml({{"C_KEYS", "", "", "secretsecretsecret"}}));
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(init()) << _error;
    // Ends the capture begun before init. The text is compared as a whole, so a second warning or
    // a printed value would fail the test.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, overrideFile.string() + ": unknown setting \"C_KEYS\"; it is left out\n");
    EXPECT_EQ(Constants::C_KEY(), std::string(32, 'k'));
}

TEST_F(ConstantsSettings, TheShippedSettingsFileHasEveryValueInItsForm) {
    // Reads the assets of the source tree instead of the temporary folder. The fixture still
    // matters, since it clears the variable and so keeps an override from hiding a fault in the
    // shipped file.
    ASSERT_TRUE(Constants::init(std::filesystem::path(TW_SOURCE_DIR) / "assets", _error)) << _error;
    EXPECT_EQ(Constants::C_KEY().size(), 32u);
}

}   // namespace
