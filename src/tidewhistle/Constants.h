/*
 * Gives the rest of the game one class, used like a namespace, for names, numeric codes and tables
 * that are fixed at compile time, together with a few values that are not. PLATFORM, STORE and the
 * two versions are defined in source files, so a build can set them without changing this header.
 * The service settings exist only at run time: init loads and checks them once, and each public
 * accessor fetches its own through the private setting(). init therefore has to succeed before an
 * accessor is used, while the constexpr members can be used at any moment.
 */
#pragma once
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace tidewhistle {

// Declared only, which is enough for the alias below. Code that creates a Game or calls into it
// must include the class's own header.
class Game;

// What more than one part of the game shares: the build target and its service settings, event names, state ids,
// analytics names, the codes of the data tables, font, atlas and library names, and the frame-rate tables.
class Constants final {
public:
    // Every member is static, so an object would have no use.
    Constants() = delete;

    // Reads the service settings of this build's store and platform from <assetsDir>/cfg/settings.xml, with the
    // entries of the file named by TIDEWHISTLE_SETTINGS taking precedence. On failure returns false and says in
    // error which file and which setting are at fault; setting values never appear in a message.
    [[nodiscard]] static bool init(const std::filesystem::path& assetsDir, std::string& error);

    // Frames per second for a device: iOS by the model named in its OS description, Android by its short side.
    static int frameRateFor(int platform, std::string_view osDescription, int width, int height);

    // Build target: defined once per store in BuildTarget.cpp, so one game library serves every store.
    static const int PLATFORM;
    // The values are not visible here, so other units cannot use STORE or PLATFORM as a case label
    // or in if constexpr. Both are initialised with constants, so they are already set when any
    // static initialiser runs.
    static const int STORE;

    // Android and iOS are the two platforms BuildTarget.cpp assigns. Their numbers are also
    // positions in PLATFORM_NAMES in Constants.cpp, so renumbering one means reordering that
    // table.
    static constexpr int PLATFORM_ANDROID = 0;
    static constexpr int PLATFORM_IOS = 1;
    // From here on the numbers have no name in PLATFORM_NAMES and no frame-rate table;
    // frameRateFor answers 60 for each of them.
    static constexpr int PLATFORM_WINDOWS = 2;
    static constexpr int PLATFORM_OSX = 3;
    static constexpr int PLATFORM_LINUX = 4;
    static constexpr int PLATFORM_WEB_PLAYER = 5;
    static constexpr int PLATFORM_WINDOWS_PHONE = 6;
    static constexpr int PLATFORM_BLACKBERRY = 7;

    // The store numbers are positions in STORE_NAMES in Constants.cpp. A new store needs a number
    // here, a name there, a branch in BuildTarget.cpp and its own entries in settings.xml.
    static constexpr int STORE_GOOGLE_PLAY = 0;
    static constexpr int STORE_APPLE_APP_STORE = 1;
    // An Amazon build runs on PLATFORM_ANDROID, so it reads the same platform settings as Google
    // Play but its own store settings.
    static constexpr int STORE_AMAZON = 2;

    // Service settings of this build's store.
    static const std::string& APP_ID() { return setting(Setting::APP_ID); }
    // A template, not a finished address: it ends with two %s, first for app_id and then for
    // qvrel. init refuses a value without that ending, so callers can rely on the two placeholders
    // and their order.
    static const std::string& MORE_GAMES_URL() { return setting(Setting::MORE_GAMES_URL); }
    // Not certain to be an address: the rule also accepts a run of 41 question marks, so check
    // before opening it. APP_ID has a similar second form of 33 question marks.
    static const std::string& STORE_APP_URL() { return setting(Setting::STORE_APP_URL); }
    // Unlike STORE_APP_URL, this one is a web address whenever init has succeeded.
    static const std::string& STORE_FACEBOOK_POST_IMAGE_URL() {
        return setting(Setting::STORE_FACEBOOK_POST_IMAGE_URL);
    }
    // The rules for this id and its signature accept lower-case hexadecimal only; a value pasted
    // in upper case makes init fail.
    static const std::string& CHARTBOOST_APP_ID() { return setting(Setting::CHARTBOOST_APP_ID); }
    static const std::string& CHARTBOOST_APP_SIGNATURE() { return setting(Setting::CHARTBOOST_APP_SIGNATURE); }
    static const std::string& FLURRY_ANALYTICS_API_KEY() { return setting(Setting::FLURRY_ANALYTICS_API_KEY); }
    // Service settings of this build's platform.
    static const std::string& SCORELOOP_GAME_ID() { return setting(Setting::SCORELOOP_GAME_ID); }
    static const std::string& SCORELOOP_GAME_SECRET() { return setting(Setting::SCORELOOP_GAME_SECRET); }
    static const std::string& AD_COLONY_APP_ID() { return setting(Setting::AD_COLONY_APP_ID); }
    static const std::string& AD_COLONY_ZONE_1_ID() { return setting(Setting::AD_COLONY_ZONE_1_ID); }
    // May be ten question marks instead of an id, which zone 1 may not be, so the two zones cannot
    // be handled as if both were sure to exist.
    static const std::string& AD_COLONY_ZONE_2_ID() { return setting(Setting::AD_COLONY_ZONE_2_ID); }
    static const std::string& TAPJOY_APP_ID() { return setting(Setting::TAPJOY_APP_ID); }
    static const std::string& TAPJOY_SECRET_KEY() { return setting(Setting::TAPJOY_SECRET_KEY); }
    // Service settings shared by every build.
    static const std::string& FACEBOOK_APP_ID() { return setting(Setting::FACEBOOK_APP_ID); }
    // Required in every build, including the App Store one, because init demands each setting
    // whether or not the store has a use for it.
    static const std::string& GOOGLE_PLAY_BILLING_PUBLIC_KEY() {
        return setting(Setting::GOOGLE_PLAY_BILLING_PUBLIC_KEY);
    }
    // Exactly 32 characters from space to tilde. A space counts as one of them, so the value must
    // not be trimmed on the way.
    static const std::string& C_KEY() { return setting(Setting::C_KEY); }
    // The one setting whose rule accepts an empty value. The entry itself must still be in the
    // settings file, or init reports it as missing.
    static const std::string& NETWORK_PROBE_URL() { return setting(Setting::NETWORK_PROBE_URL); }   // empty: no probe

    // A fixed text that does not follow VERSION when the project version changes.
    static constexpr std::string_view AD_COLONY_APP_VERSION = "1.0";
    static constexpr std::string_view GAME_CENTER_LEADERBOARD_CATEGORY_DISTANCE =
        "com.quorvane.tidewhistle.leaderboard_distance";
    static constexpr std::string_view GAME_CENTER_LEADERBOARD_CATEGORY_SCORE =
        "com.quorvane.tidewhistle.leaderboard_score";
    // Spelled with an underscore, unlike App::PROGRAM_NAME, so the two are not interchangeable.
    static constexpr std::string_view MORE_GAMES_APP_ID = "tide_whistle";

    // Application and framework names.
    static constexpr std::string_view OSTRANE_GAME_NAME_CLASS = "com.quorvane.tidewhistle.game.Game";
    using OSTRANE_GAME_CLASS = Game;
    static constexpr bool SHOW_RENDER_STATS = false;
    // AppMetadata adds ".json" to this to name its record file. With another name an existing
    // record would not be found, and the installation would get a new id and counters starting
    // from 0.
    static constexpr std::string_view APP_METADATA_SHARED_OBJECT_NAME = "AppMetadata";
    static const std::string_view VERSION;
    // Copied from VERSION during start-up, so static initialisers in other units should not count
    // on it being set.
    static const std::string_view VERSION_LONG;

    // Events of the game root.
    static constexpr std::string_view EVENT_GAME_PAUSED = "EVENT_GAME_PAUSED";
    // Each event's text repeats the name of its constant, which keeps the texts distinct. Two
    // constants with the same text could not be told apart by a listener that goes by name.
    static constexpr std::string_view EVENT_GAME_RESUMED = "EVENT_GAME_RESUMED";
    static constexpr std::string_view EVENT_GAME_RESET = "EVENT_GAME_RESET";
    // The first half of a pair with EVENT_QUIT_APPLICATION_CONFIRMED further down; App has a
    // separate handler for each, so a request is not yet a decision to quit.
    static constexpr std::string_view EVENT_QUIT_APPLICATION_REQUESTED = "EVENT_QUIT_APPLICATION_REQUESTED";
    static constexpr std::string_view EVENT_POWER_UP_UPGRADE_PURCHASED = "EVENT_POWER_UP_UPGRADE_PURCHASED";
    static constexpr std::string_view EVENT_POWER_UP_CONSUMABLE_PURCHASED = "EVENT_POWER_UP_CONSUMABLE_PURCHASED";
    static constexpr std::string_view EVENT_START_AHEAD_CONSUMABLE_PURCHASED = "EVENT_START_AHEAD_CONSUMABLE_PURCHASED";
    static constexpr std::string_view EVENT_MOUNT_PURCHASED = "EVENT_MOUNT_PURCHASED";
    static constexpr std::string_view EVENT_GAME_MODE_RUN_PURCHASED = "EVENT_GAME_MODE_RUN_PURCHASED";
    // The five _PURCHASED names above each have a _CANCELLED partner, so code waiting for the end
    // of a purchase has two events to listen for, not one.
    static constexpr std::string_view EVENT_POWER_UP_UPGRADE_PURCHASE_CANCELLED =
        "EVENT_POWER_UP_UPGRADE_PURCHASE_CANCELLED";
    static constexpr std::string_view EVENT_POWER_UP_CONSUMABLE_PURCHASE_CANCELLED =
        "EVENT_POWER_UP_CONSUMABLE_PURCHASE_CANCELLED";
    static constexpr std::string_view EVENT_START_AHEAD_CONSUMABLE_PURCHASE_CANCELLED =
        "EVENT_START_AHEAD_CONSUMABLE_PURCHASE_CANCELLED";
    static constexpr std::string_view EVENT_MOUNT_PURCHASE_CANCELLED = "EVENT_MOUNT_PURCHASE_CANCELLED";
    static constexpr std::string_view EVENT_GAME_MODE_RUN_PURCHASE_CANCELLED = "EVENT_GAME_MODE_RUN_PURCHASE_CANCELLED";
    // Events of the course.
    static constexpr std::string_view EVENT_TOKEN_COLLISION = "EVENT_TOKEN_COLLISION";
    static constexpr std::string_view EVENT_STAGE_SECTION_CREATED = "EVENT_STAGE_SECTION_CREATED";
    static constexpr std::string_view EVENT_STAGE_SECTION_DISPOSED = "EVENT_STAGE_SECTION_DISPOSED";
    // Sections, hazards and goldfish have both a created and a disposed event. A power-up has only
    // this one, so a listener that keeps power-ups cannot wait for a matching disposal event.
    static constexpr std::string_view EVENT_STAGE_SECTION_POWER_UP_CREATED = "EVENT_STAGE_SECTION_POWER_UP_CREATED";
    static constexpr std::string_view EVENT_STAGE_SECTION_HAZARD_CREATED = "EVENT_STAGE_SECTION_HAZARD_CREATED";
    static constexpr std::string_view EVENT_STAGE_SECTION_HAZARD_DISPOSED = "EVENT_STAGE_SECTION_HAZARD_DISPOSED";
    static constexpr std::string_view EVENT_GOLDFISH_CREATED = "EVENT_GOLDFISH_CREATED";
    static constexpr std::string_view EVENT_GOLDFISH_DISPOSED = "EVENT_GOLDFISH_DISPOSED";
    // Events of the power-ups.
    static constexpr std::string_view EVENT_POWER_UP_ENABLED = "EVENT_POWER_UP_ENABLED";
    static constexpr std::string_view EVENT_POWER_UP_DISABLED = "EVENT_POWER_UP_DISABLED";
    static constexpr std::string_view EVENT_POWER_UP_UPDATE = "EVENT_POWER_UP_UPDATE";
    static constexpr std::string_view EVENT_GOLD_COIN_COLLISION_WHILE_MAGNET_ON =
        "EVENT_GOLD_COIN_COLLISION_WHILE_MAGNET_ON";
    // Events of the run.
    static constexpr std::string_view EVENT_PLAYER_POSITION_CHANGED = "EVENT_PLAYER_POSITION_CHANGED";
    static constexpr std::string_view EVENT_PLAYER_MOUNTED = "EVENT_PLAYER_MOUNTED";
    static constexpr std::string_view EVENT_PLAYER_UNMOUNTED = "EVENT_PLAYER_UNMOUNTED";
    static constexpr std::string_view EVENT_PLAYER_FALLING = "EVENT_PLAYER_FALLING";
    static constexpr std::string_view EVENT_PLAYER_DIED = "EVENT_PLAYER_DIED";
    static constexpr std::string_view EVENT_GAME_ENDED = "EVENT_GAME_ENDED";
    static constexpr std::string_view EVENT_SECOND_CHANCE_ACTIVATED = "EVENT_SECOND_CHANCE_ACTIVATED";
    static constexpr std::string_view EVENT_CAPTURE_RAY_HIT = "EVENT_CAPTURE_RAY_HIT";
    static constexpr std::string_view EVENT_CAPTURE_RAY_FINISHED_FIRING = "EVENT_CAPTURE_RAY_FINISHED_FIRING";
    // Events of progress, store and services.
    static constexpr std::string_view EVENT_BALANCE_CHANGED = "EVENT_BALANCE_CHANGED";
    static constexpr std::string_view EVENT_STORE_AFFORDABLE_QUANTITY_CHANGED =
        "EVENT_STORE_AFFORDABLE_QUANTITY_CHANGED";
    static constexpr std::string_view EVENT_ACHIEVEMENT_EARNED = "EVENT_ACHIEVEMENT_EARNED";
    static constexpr std::string_view EVENT_QUIT_APPLICATION_CONFIRMED = "EVENT_QUIT_APPLICATION_CONFIRMED";
    // From here on each of six service requests has a _SUCCESS and a _FAILURE name. A listener on
    // the success alone would wait without end after a failed request.
    static constexpr std::string_view EVENT_SCORES_USER_AUTHENTICATION_SUCCESS =
        "EVENT_SCORES_USER_AUTHENTICATION_SUCCESS";
    static constexpr std::string_view EVENT_SCORES_USER_AUTHENTICATION_FAILURE =
        "EVENT_SCORES_USER_AUTHENTICATION_FAILURE";
    static constexpr std::string_view EVENT_SCORES_SCORE_REPORT_SUCCESS = "EVENT_SCORES_SCORE_REPORT_SUCCESS";
    static constexpr std::string_view EVENT_SCORES_SCORE_REPORT_FAILURE = "EVENT_SCORES_SCORE_REPORT_FAILURE";
    static constexpr std::string_view EVENT_SCORES_ACHIEVEMENT_REPORT_SUCCESS =
        "EVENT_SCORES_ACHIEVEMENT_REPORT_SUCCESS";
    static constexpr std::string_view EVENT_SCORES_ACHIEVEMENT_REPORT_FAILURE =
        "EVENT_SCORES_ACHIEVEMENT_REPORT_FAILURE";
    static constexpr std::string_view EVENT_SCORES_LEADERBOARD_LOAD_SUCCESS = "EVENT_SCORES_LEADERBOARD_LOAD_SUCCESS";
    static constexpr std::string_view EVENT_SCORES_LEADERBOARD_LOAD_FAILURE = "EVENT_SCORES_LEADERBOARD_LOAD_FAILURE";
    // The plural marks loading the list of achievements; the singular names above concern
    // reporting one achievement. The constants are easy to mix up, and the compiler accepts
    // either.
    static constexpr std::string_view EVENT_SCORES_ACHIEVEMENTS_LOAD_SUCCESS = "EVENT_SCORES_ACHIEVEMENTS_LOAD_SUCCESS";
    static constexpr std::string_view EVENT_SCORES_ACHIEVEMENTS_LOAD_FAILURE = "EVENT_SCORES_ACHIEVEMENTS_LOAD_FAILURE";
    static constexpr std::string_view EVENT_SCORES_FRIENDS_LOAD_SUCCESS = "EVENT_SCORES_FRIENDS_LOAD_SUCCESS";
    static constexpr std::string_view EVENT_SCORES_FRIENDS_LOAD_FAILURE = "EVENT_SCORES_FRIENDS_LOAD_FAILURE";

    // State ids: rows of the state table carry the same text.
    static constexpr std::string_view GAME_STATE_SPLASH_PRELOADER = "GAME_STATE_SPLASH_PRELOADER";
    // The compiler checks the constant's name but not its text, so when a text changes here the
    // matching row of the state table has to change with it.
    static constexpr std::string_view GAME_STATE_MAIN_MENU = "GAME_STATE_MAIN_MENU";
    static constexpr std::string_view GAME_STATE_GAMEPLAY = "GAME_STATE_GAMEPLAY";
    static constexpr std::string_view GAME_STATE_SHOP = "GAME_STATE_SHOP";
    static constexpr std::string_view GAME_STATE_SCORES = "GAME_STATE_SCORES";
    static constexpr std::string_view GAME_STATE_INGAME_MENU = "GAME_STATE_INGAME_MENU";
    static constexpr std::string_view GAME_STATE_LEVEL_END = "GAME_STATE_LEVEL_END";
    static constexpr std::string_view GAME_STATE_MORE = "GAME_STATE_MORE";
    static constexpr std::string_view GAME_STATE_SETTINGS = "GAME_STATE_SETTINGS";
    static constexpr std::string_view GAME_STATE_MORE_GAMES = "GAME_STATE_MORE_GAMES";
    static constexpr std::string_view GAME_STATE_NEWS = "GAME_STATE_NEWS";
    static constexpr std::string_view GAME_STATE_RESTART_CONFIRMATION = "GAME_STATE_RESTART_CONFIRMATION";
    static constexpr std::string_view GAME_STATE_QUIT_CONFIRMATION = "GAME_STATE_QUIT_CONFIRMATION";
    static constexpr std::string_view GAME_STATE_RESET_GAME_CONFIRMATION = "GAME_STATE_RESET_GAME_CONFIRMATION";
    static constexpr std::string_view GAME_STATE_SOCIAL_EXT_ACTION = "GAME_STATE_SOCIAL_EXT_ACTION";
    static constexpr std::string_view GAME_STATE_SOCIAL_ERROR_MESSAGE = "GAME_STATE_SOCIAL_ERROR_MESSAGE";
    static constexpr std::string_view GAME_STATE_NETWORK_UNAVAILABLE = "GAME_STATE_NETWORK_UNAVAILABLE";
    static constexpr std::string_view GAME_STATE_PURCHASE_CONFIRMATION = "GAME_STATE_PURCHASE_CONFIRMATION";
    static constexpr std::string_view GAME_STATE_CURRENCY_OFFER_PURCHASE_CONFIRMATION =
        "GAME_STATE_CURRENCY_OFFER_PURCHASE_CONFIRMATION";
    static constexpr std::string_view GAME_STATE_NOT_ENOUGH_FUNDS_CONFIRMATION =
        "GAME_STATE_NOT_ENOUGH_FUNDS_CONFIRMATION";
    static constexpr std::string_view GAME_STATE_RESTORE_INAPP_PURCHASES = "GAME_STATE_RESTORE_INAPP_PURCHASES";
    static constexpr std::string_view GAME_STATE_OFFER_MAGNET = "GAME_STATE_OFFER_MAGNET";
    static constexpr std::string_view GAME_STATE_MOUNT_BONUS_INFO = "GAME_STATE_MOUNT_BONUS_INFO";
    static constexpr std::string_view GAME_STATE_PURCHASE_FAILED = "GAME_STATE_PURCHASE_FAILED";
    static constexpr std::string_view GAME_STATE_RESTORE_PURCHASES_FAILED = "GAME_STATE_RESTORE_PURCHASES_FAILED";
    static constexpr std::string_view GAME_STATE_CONTENT_NOT_AVAILABLE = "GAME_STATE_CONTENT_NOT_AVAILABLE";
    static constexpr std::string_view GAME_STATE_REWARD_AD_OPT_IN = "GAME_STATE_REWARD_AD_OPT_IN";
    static constexpr std::string_view GAME_STATE_RUN_MODE_UNLOCKED = "GAME_STATE_RUN_MODE_UNLOCKED";

    // Analytics event names: the logged name drops the prefix, except for the two checksum errors.
    static constexpr std::string_view FLURRY_EVENT_ACHIEVEMENT_EARNED = "ACHIEVEMENT_EARNED";
    static constexpr std::string_view FLURRY_EVENT_PRODUCT_PURCHASED = "PRODUCT_PURCHASED";
    static constexpr std::string_view FLURRY_EVENT_IAP_FAILED = "IAP_FAILED";
    static constexpr std::string_view FLURRY_EVENT_PLAY_RUN_END = "PLAY_RUN_END";
    static constexpr std::string_view FLURRY_EVENT_GAME_INIT = "GAME_INIT";
    static constexpr std::string_view FLURRY_EVENT_IN_APPS_RESTORE_REQUEST = "IN_APPS_RESTORE_REQUEST";
    static constexpr std::string_view FLURRY_EVENT_IN_APPS_RESTORED = "IN_APPS_RESTORED";
    static constexpr std::string_view FLURRY_EVENT_PURCHASE_REFUNDED = "PURCHASE_REFUNDED";
    static constexpr std::string_view FLURRY_EVENT_FACEBOOK_LIKE = "FACEBOOK_LIKE";
    static constexpr std::string_view FLURRY_EVENT_FACEBOOK_ANNOUNCE = "FACEBOOK_ANNOUNCE";
    static constexpr std::string_view FLURRY_EVENT_TWITTER_ANNOUNCE = "TWITTER_ANNOUNCE";
    static constexpr std::string_view FLURRY_EVENT_FACEBOOK_PLAY_RUN_RESULT_ANNOUNCE =
        "FACEBOOK_PLAY_RUN_RESULT_ANNOUNCE";
    static constexpr std::string_view FLURRY_EVENT_TWITTER_PLAY_RUN_RESULT_ANNOUNCE =
        "TWITTER_PLAY_RUN_RESULT_ANNOUNCE";
    static constexpr std::string_view FLURRY_EVENT_LEADERBOARDS_OPENED = "LEADERBOARDS_OPENED";
    // The text is "GAME_RESET", while the game root's EVENT_GAME_RESET keeps its prefix in the
    // text. The analytics name therefore does not work as an event name, nor the other way round.
    static constexpr std::string_view FLURRY_EVENT_GAME_RESET = "GAME_RESET";
    // Here the prefix is part of the text, so a report that looks for CONFIGURATION_CHECKSUM_ERROR
    // as the whole name would not find it.
    static constexpr std::string_view FLURRY_EVENT_CONFIGURATION_CHECKSUM_ERROR =
        "FLURRY_EVENT_CONFIGURATION_CHECKSUM_ERROR";
    static constexpr std::string_view FLURRY_EVENT_SAVEGAME_CHECKSUM_ERROR = "FLURRY_EVENT_SAVEGAME_CHECKSUM_ERROR";
    static constexpr std::string_view FLURRY_EVENT_INCIDENT_A = "INCIDENT_A";
    static constexpr std::string_view FLURRY_EVENT_INCIDENT_B = "INCIDENT_B";
    static constexpr std::string_view FLURRY_EVENT_INCIDENT_C = "INCIDENT_C";
    static constexpr std::string_view FLURRY_EVENT_INCIDENT_D = "INCIDENT_D";
    static constexpr std::string_view FLURRY_EVENT_INCIDENT_E = "INCIDENT_E";

    // Currencies of store items; premium is 2, not 1.
    static constexpr int STANDARD_GAME_CURRENCY = 0;
    // Real money lies between the two game currencies, so a test such as "greater than 0" takes in
    // real money as well as the premium currency. Compare with the named values.
    static constexpr int REAL_MONEY_CURRENCY = 1;
    static constexpr int PREMIUM_GAME_CURRENCY = 2;

    // The kind of a token, not its id. Both are plain ints with overlapping values: 1 is a
    // power-up as a kind but the ruby coin as an id, and the compiler does not notice a swap.
    static constexpr int TOKEN_TYPE_COIN = 0;
    static constexpr int TOKEN_TYPE_POWER_UP = 1;
    static constexpr int TOKEN_TYPE_HAZARD = 2;

    // Token ids of the course data; ids 4 to 7 have no name.
    static constexpr int TOKEN_COIN_GOLD = 0;
    static constexpr int TOKEN_COIN_RUBY = 1;
    static constexpr int TOKEN_COIN_EMERALD = 2;
    static constexpr int TOKEN_COIN_TOPAZ = 3;
    // Hazard ids are not one range: they are 8, 9 and 13, with coins at 10 to 12 and again at 14.
    // Testing for "8 or more" would take pearls, the goldfish and the parrot for hazards.
    static constexpr int TOKEN_HAZARD_PIRATE_1 = 8;
    static constexpr int TOKEN_HAZARD_PIRATE_2 = 9;
    static constexpr int TOKEN_COIN_WHITE_PEARL = 10;
    static constexpr int TOKEN_COIN_BLACK_PEARL = 11;
    static constexpr int TOKEN_COIN_GOLDFISH = 12;
    static constexpr int TOKEN_HAZARD_SAW_1 = 13;
    static constexpr int TOKEN_COIN_PARROT = 14;

    // Numbered from 0 without gaps, so the four can serve as positions in a table; a new power-up
    // should take 4 to keep that true.
    static constexpr int POWER_UP_MAGNET = 0;
    static constexpr int POWER_UP_BOOST = 1;
    static constexpr int POWER_UP_MULTIPLIER = 2;
    static constexpr int POWER_UP_SECOND_CHANCE = 3;

    // Section types in three families: swing (0), fly (1, 3 chased) and run (2, 4 chased).
    static constexpr int SECTION_TYPE_SWING = 0;
    static constexpr int SECTION_TYPE_FLY = 1;
    static constexpr int SECTION_TYPE_RUN = 2;
    // The chased form is the plain one plus 2: fly 1 becomes 3 and run 2 becomes 4. Swing has no
    // chased form, and adding 2 to its 0 would give the plain run.
    static constexpr int SECTION_TYPE_FLY_CHASED = 3;
    static constexpr int SECTION_TYPE_RUN_CHASED = 4;

    static constexpr int ITEM_TYPE_CURRENCY_PACK = 0;
    static constexpr int ITEM_TYPE_POWER_UP_CONSUMABLE = 1;
    static constexpr int ITEM_TYPE_MOUNT = 2;
    static constexpr int ITEM_TYPE_UPGRADE = 3;
    static constexpr int ITEM_TYPE_FREE_COINS = 4;
    static constexpr int ITEM_TYPE_FACEBOOK_LIKE = 5;
    static constexpr int ITEM_TYPE_FACEBOOK_POST_GAME = 6;
    static constexpr int ITEM_TYPE_TWITTER_TWEET_GAME = 7;
    static constexpr int ITEM_TYPE_FACEBOOK_POST_RUN = 8;
    static constexpr int ITEM_TYPE_TWITTER_TWEET_RUN = 9;
    static constexpr int ITEM_TYPE_ACHIEVEMENT = 10;
    static constexpr int ITEM_TYPE_OPEN_SCORES = 11;
    // The two consumables are 1 and 12, so neither a range nor the neighbouring numbers tell
    // whether an item is one.
    static constexpr int ITEM_TYPE_START_AHEAD_CONSUMABLE = 12;

    // Zero means no reward, so an int that is value-initialised starts out as none.
    static constexpr int ACTIONABLE_TYPE_NONE = 0;
    static constexpr int ACTIONABLE_TYPE_GIVE_STANDARD_CURRENCY = 1;
    static constexpr int ACTIONABLE_TYPE_GIVE_RUN_DISTANCE_BONUS = 2;
    static constexpr int ACTIONABLE_TYPE_GIVE_RUN_GOLD_VALUE_BONUS = 3;
    static constexpr int ACTIONABLE_TYPE_GIVE_POWER_UP_UPGRADE = 4;
    static constexpr int ACTIONABLE_TYPE_GIVE_RUN_SCORE_BONUS = 5;
    // This series is numbered apart from the ITEM_TYPE_ codes, although the subjects overlap: a
    // mount is 7 here and 2 there, a start-ahead 8 here and 12 there. Moving from one to the other
    // takes an explicit mapping.
    static constexpr int ACTIONABLE_TYPE_GIVE_POWER_UP_CONSUMABLE = 6;
    static constexpr int ACTIONABLE_TYPE_GIVE_MOUNT = 7;
    static constexpr int ACTIONABLE_TYPE_GIVE_START_AHEAD_CONSUMABLE = 8;
    static constexpr int ACTIONABLE_TYPE_GIVE_GAME_MODE_RUN = 9;
    // Premium currency is 10 here but 2 as PREMIUM_GAME_CURRENCY, and standard currency is 1 here
    // but 0 there.
    static constexpr int ACTIONABLE_TYPE_GIVE_PREMIUM_CURRENCY = 10;

    // Which wording of a reward's description is wanted, and its done form.
    static constexpr int ACTIONABLE_REWARD = 0;
    static constexpr int ACTIONABLE_UPGRADE = 1;
    static constexpr int ACTIONABLE_BONUS = 2;
    // Each done form is its plain form plus 3: reward 0 and rewarded 3, upgrade 1 and upgraded 4,
    // bonus 2 and bonused 5. Keep that distance if a wording is added.
    static constexpr int ACTIONABLE_REWARDED = 3;
    static constexpr int ACTIONABLE_UPGRADED = 4;
    static constexpr int ACTIONABLE_BONUSED = 5;

    // Scale slots of the gameplay clocks.
    static constexpr int LEVELING_TIME_SCALE_ID = 0;
    static constexpr int BOOST_TIME_SCALE_ID = 1;
    // The same number as LEVELING_TIME_SCALE_ID. On one clock both would name the same slot, and
    // setting one scale would replace the other.
    static constexpr int TUTORIAL_GAMEPLAY_TIME_SCALE_ID = 0;
    // Differs from the leveling slot 0 and the boost slot 1, so this scale can stand beside both
    // on one clock.
    static constexpr int TUTORIAL_GAMEPLAY_TIME_SCALED_SCALE_ID = 2;

    static constexpr std::string_view FONT_1_LARGE = "TriplexBoldLining_LARGE_BMP";
    static constexpr std::string_view FONT_1_MEDIUM = "TriplexBoldLining_MEDIUM_BMP";
    static constexpr std::string_view FONT_2_SMALL = "Calibri_BMP";
    // The heights are kept by hand next to the font names and are not read from the fonts, so
    // replacing a font means checking its height here as well.
    static constexpr int FONT_1_LARGE_HEIGHT = 60;
    static constexpr int FONT_1_MEDIUM_HEIGHT = 44;
    static constexpr int FONT_2_SMALL_HEIGHT = 30;

    static constexpr std::string_view ATLAS_2 = "atlas2";
    static constexpr std::string_view ATLAS_3 = "atlas3";
    static constexpr std::string_view ATLAS_4 = "atlas4";
    static constexpr std::string_view LIBRARY_DATA = "library_data";
    static constexpr std::string_view LIBRARY_GRAPHICS = "library_graphics";
    static constexpr std::string_view LIBRARY_AUDIO = "library_audio";

    // The reference size is landscape, the width being the longer side.
    static constexpr double BASE_RESOLUTION_WIDTH = 1136;
    static constexpr double BASE_RESOLUTION_HEIGHT = 640;
    // Twenty pixels make a metre, so the base width of 1136 pixels is 56.8 m and the height of 640
    // is 32 m. The 1.0 matters: 1 / 20 in integers would be 0.
    static constexpr double PIXELS_TO_METERS_FACTOR = 1.0 / 20;

    // Device model identifier -> frames per second; no identifier is contained in another.
    static constexpr std::array<std::pair<std::string_view, int>, 17> IOS_FRAME_RATES{{
        {"iPod4,1", 60},
        {"iPod5,1", 60},
        {"iPhone2,1", 45},
        {"iPhone3,1", 60},
        {"iPhone3,2", 60},
        {"iPhone4,1", 60},
        {"iPhone5,1", 60},
        {"iPad1,1", 45},
        {"iPad2,1", 60},
        {"iPad2,2", 60},
        {"iPad2,3", 60},
        {"iPad2,4", 60},
        {"iPad2,5", 60},
        {"iPad3,1", 60},
        {"iPad3,2", 60},
        {"iPad3,3", 60},
        {"iPad3,4", 60},
    }};
    // (largest short screen side in pixels, frames per second), in ascending order of the side.
    static constexpr std::array<std::pair<int, int>, 5> ANDROID_FRAME_RATES{{
        {240, 30},
        {320, 30},
        {480, 50},
        {640, 55},
        {720, 60},
    }};

private:
    // Each enumerator is a position, both in RULES in Constants.cpp and in the array of loaded
    // values. A new setting goes into the same place here and in RULES, with the size given there
    // raised by one, and needs an entry in settings.xml and an accessor above.
    enum class Setting : std::size_t {
        APP_ID,
        MORE_GAMES_URL,
        STORE_APP_URL,
        STORE_FACEBOOK_POST_IMAGE_URL,
        CHARTBOOST_APP_ID,
        CHARTBOOST_APP_SIGNATURE,
        FLURRY_ANALYTICS_API_KEY,
        SCORELOOP_GAME_ID,
        SCORELOOP_GAME_SECRET,
        AD_COLONY_APP_ID,
        AD_COLONY_ZONE_1_ID,
        AD_COLONY_ZONE_2_ID,
        TAPJOY_APP_ID,
        TAPJOY_SECRET_KEY,
        FACEBOOK_APP_ID,
        GOOGLE_PLAY_BILLING_PUBLIC_KEY,
        C_KEY,
        NETWORK_PROBE_URL,
        // Not a setting: it must stay last, since its value, now 18, is the number of enumerators
        // before it, which init compares with the number of rules.
        COUNT
    };

    // The single way from the accessors to the loaded values. It does not tell "not loaded yet"
    // from "empty"; both give an empty string.
    static const std::string& setting(Setting which);
};

}   // namespace tidewhistle
