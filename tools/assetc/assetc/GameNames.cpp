/*
 * Feeds the asset index with two kinds of knowledge about the game's code. declareKnown enters
 * names that the code itself supplies, such as state classes and actions, so that data may refer
 * to them; requireNeeded enters names that the code uses and the assets must supply. The tables
 * hold the names, and small templates walk them into the index. When the code starts or stops
 * using a name, its table has to follow, or the check no longer matches the game.
 */
#include "assetc/GameNames.h"

#include <string>

namespace assetc {

namespace {

// This table serves both sides: its ids are declared as KnownState and required as State. A row of
// dat06 must name an id from here and by doing so declares the State. An id added here therefore
// also calls for a row in that data, while a row with an id not listed here refers to an unknown
// name.
constexpr std::string_view STATE_IDS[] = {
    "GAME_STATE_SPLASH_PRELOADER",
    "GAME_STATE_MAIN_MENU",
    "GAME_STATE_GAMEPLAY",
    "GAME_STATE_SHOP",
    "GAME_STATE_SCORES",
    "GAME_STATE_INGAME_MENU",
    "GAME_STATE_LEVEL_END",
    "GAME_STATE_MORE",
    "GAME_STATE_SETTINGS",
    "GAME_STATE_MORE_GAMES",
    "GAME_STATE_NEWS",
    "GAME_STATE_RESTART_CONFIRMATION",
    "GAME_STATE_QUIT_CONFIRMATION",
    "GAME_STATE_RESET_GAME_CONFIRMATION",
    "GAME_STATE_SOCIAL_EXT_ACTION",
    "GAME_STATE_SOCIAL_ERROR_MESSAGE",
    "GAME_STATE_NETWORK_UNAVAILABLE",
    "GAME_STATE_PURCHASE_CONFIRMATION",
    "GAME_STATE_CURRENCY_OFFER_PURCHASE_CONFIRMATION",
    "GAME_STATE_NOT_ENOUGH_FUNDS_CONFIRMATION",
    "GAME_STATE_RESTORE_INAPP_PURCHASES",
    "GAME_STATE_OFFER_MAGNET",
    "GAME_STATE_MOUNT_BONUS_INFO",
    "GAME_STATE_PURCHASE_FAILED",
    "GAME_STATE_RESTORE_PURCHASES_FAILED",
    "GAME_STATE_CONTENT_NOT_AVAILABLE",
    "GAME_STATE_REWARD_AD_OPT_IN",
    "GAME_STATE_RUN_MODE_UNLOCKED",
};

// These are the values that a window's "class-name" in dat06 may take; a window without that field
// goes by its factory instead.
constexpr std::string_view WINDOW_CLASSES[] = {
    "com.quorvane.tidewhistle.screens.MainMenuWindow",
    "com.quorvane.tidewhistle.screens.GameplayWindow",
    "com.quorvane.tidewhistle.screens.PauseWindow",
    "com.quorvane.tidewhistle.screens.LevelEndWindow",
};

constexpr std::string_view DIALOG_WINDOWS[] = {
    "CONFIRMATION_DIALOG_1",
    "CONFIRMATION_DIALOG_2",
    "CONFIRMATION_DIALOG_3",
    "MORE_GAMES",
};

// Actions are declared but not required: data may use them, and one that no data uses is no fault.
constexpr std::string_view ACTIONS[] = {
    "com.quorvane.tidewhistle.states.actions.ActionSetGameState",
    "com.quorvane.tidewhistle.states.actions.ActionPushGameState",
    "com.quorvane.tidewhistle.states.actions.ActionPopGameState",
    "com.quorvane.tidewhistle.social.actions.ActionFacebookPostRun",
    "com.quorvane.tidewhistle.social.actions.ActionTwitterTweetRun",
    "com.quorvane.tidewhistle.social.actions.ActionLeaderboardRun",
};

// Each name stands for two needs, the font and its page: "calibri" also requires the texture
// "calibri_0" in atlas3. That suffix has to agree with FontSpec::pageName().
constexpr std::string_view FONTS[] = {"calibri", "triplex_medium", "triplex_large"};

// Clips are required without an atlas, since each clip in dat10 names its own. Moving a clip's
// frames to another atlas leaves this list as it is.
constexpr std::string_view PLAYER_CLIPS[] = {
    "PLAYER_RUN",   "PLAYER_JUMP",       "PLAYER_LOOP_JUMP",     "PLAYER_GRAB", "PLAYER_LOOP_GRAB",
    "PLAYER_MOUNT", "PLAYER_LOOP_MOUNT", "PLAYER_CAPTURE_SHOCK", "PLAYER_FALL",
};

// The run's own figures and effects: the opening, the water, the chasers, the pickups' flashes and the auras.
constexpr std::string_view RUN_CLIPS[] = {
    "PIRATE_CAPTAIN_RUN",   "PIRATE_CAPTAIN_STAND", "VOODOO_LADY_RUN",          "CLIP_WATER_SPLASH", "CLIP_BIRD_FLY",
    "PIRATE_CAPTAIN_LAUGH", "VOODOO_LADY_LAUGH",    "CLIP_FLYING_MACHINE_WING", "CAPTURE_RAY",       "CLIP_PARROT_FLY",
};
// The first coin_collision_effect bears no number while the others end in _2 and _3, so these
// names cannot be made by counting from 1 as the window buttons are.
constexpr std::string_view RUN_TEXTURES[] = {
    "start_platform",           "distance_icon",         "water_ripple_effect",
    "flying_machine_hull_1",    "capture_ray_source_1",  "ray_indicator_background",
    "ray_indicator_foreground", "coin_collision_effect", "coin_collision_effect_2",
    "coin_collision_effect_3",  "hazard_aura",
};
// The power-ups' looks in the run, three levels each, and the second chance's burst when it saves the player.
constexpr std::string_view POWER_UP_TEXTURES[] = {
    "powerup_magnet_effect_1",        "powerup_magnet_effect_2",        "powerup_magnet_effect_3",
    "powerup_multiplier_effect_1",    "powerup_multiplier_effect_2",    "powerup_multiplier_effect_3",
    "powerup_second_chance_effect_1", "powerup_second_chance_effect_2", "powerup_second_chance_effect_3",
    "powerup_boost_effect_1",         "powerup_boost_effect_2",         "powerup_boost_effect_3",
    "second_chance_use_effect",
};

// The HUD in atlas2: the power-up bar (each button's icon and filler, and the alerts' markers, are named by dat07),
// the top bar with its counters' icons and pause button, and the record message's icon.
constexpr std::string_view HUD_TEXTURES[] = {
    "hud_powerup_back",
    "hud_powerup_button_up",
    "hud_powerup_button_down",
    "hud_powerup_upgrade_icon",
    "hud_consumable_quantity_background",
    "hud_top_bar",
    "hud_gold_icon",
    "hud_black_pearl_icon",
    "ingame_menu_button_up",
    "ingame_menu_button_down",
    "achievement_icon",
};

// Required as SplashBitmap and not as Texture, so these names go with no atlas.
constexpr std::string_view SPLASH_BITMAPS[] = {"background", "logo", "legal", "progress_back", "progress_fill"};

// The menus' own pictures in atlas3, fetched by the windows, the list rows and the settings pages (the rows' item
// icons and the tabs' icons are named by the data instead).
constexpr std::string_view MENU_TEXTURES[] = {
    "game_logo",
    "main_menu_background",
    "main_menu_gold_coin_1",
    "main_menu_gold_coin_2",
    "awards_button_icon",
    "awards_button_icon_down",
    "shop_button_icon",
    "shop_button_icon_down",
    "get_more_button_icon",
    "settings_tab_icon",
    "home_icon_up",
    "home_icon_down",
    "restart_icon_up",
    "restart_icon_down",
    "free_badge",
    "glitter",
    "store_news_notifier",
    "mounts_available",
    "product_owned_ribbon",
    "award_earned_ribbon",
    "mounted_ribbon",
    "screen_background_2",
    "big_mast",
    "record_stamp",
    "game_currency_1_icon_1",
    "game_currency_2_icon_1",
    "game_currency_1_icon_2",
    "game_currency_2_icon_2",
    "facebook_button_up",
    "facebook_button_down",
    "twitter_button_up",
    "twitter_button_down",
    "gamecenter_button_up",
    "gamecenter_button_down",
    "scoreloop_button_up",
    "scoreloop_button_down",
    "dialog_skin",
    "store_action_button_1_up",
    "store_action_button_1_down",
    "store_action_button_2_up",
    "store_action_button_2_down",
    "store_action_button_5_up",
    "store_action_button_5_down",
    "store_header",
    "store_tab_up",
    "store_tab_down",
    "store_tab_selected",
    "store_back_icon",
    "vertical_scroll_bar_thumb_skin",
    "store_list_item",
    "store_list_item_down",
    "store_consumable_quantity_background",
    "store_consumable_quantity_on_background",
    "toggle_thumb_up",
    "toggle_thumb_down",
    "slider_thumb_up",
    "slider_thumb_down",
    "slider_tracker_up",
};

// The rows of the sea-and-sky backdrop in atlas4, shared by the main menu and the run.
constexpr std::string_view BACKDROP_TEXTURES[] = {"sky1_a", "sky2_a", "sea1_a", "sea1_b", "sea2_a", "sea2_b"};

constexpr int WINDOW_BUTTONS = 6;   // screen_button_1 to screen_button_6, up and down, in atlas3

// The table is taken by reference to an array so that N is deduced from it; names can be added or
// removed without a count to keep in step.
template <std::size_t N>
void declareAll(AssetIndex& index, NameKind kind, const std::string_view (&names)[N]) {
    for (auto name : names) index.declare(kind, std::string(name));
}

template <std::size_t N>
void requireAll(AssetIndex& index, NameKind kind, const std::string_view (&names)[N]) {
    for (auto name : names) index.require(kind, std::string(name));
}

// Pairs every name of a table with the one atlas given, so a table must not mix textures from
// different atlases.
template <std::size_t N>
void requireTextures(AssetIndex& index, std::string_view atlas, const std::string_view (&names)[N]) {
    for (auto name : names) index.require(NameKind::Texture, std::string(name), std::string(atlas));
}

}   // namespace

void GameNames::declareKnown(AssetIndex& index) {
    declareAll(index, NameKind::KnownState, STATE_IDS);
    // A state row may use either class, but the rule in DataShapes accepts a "window" only beside
    // GAME_STATE_CLASS.
    index.declare(NameKind::StateClass, std::string(STATE_CLASS));
    index.declare(NameKind::StateClass, std::string(GAME_STATE_CLASS));
    declareAll(index, NameKind::WindowClass, WINDOW_CLASSES);
    index.declare(NameKind::WindowFactory, std::string(WINDOWS_FACTORY));
    index.declare(NameKind::WindowFactory, std::string(TABBED_WINDOWS_FACTORY));
    for (auto id : DIALOG_WINDOWS)
        index.declare(NameKind::FactoryObject, std::string(id), std::string(WINDOWS_FACTORY));
    declareAll(index, NameKind::Action, ACTIONS);
}

void GameNames::requireNeeded(AssetIndex& index) {
    requireAll(index, NameKind::State, STATE_IDS);
    requireAll(index, NameKind::Font, FONTS);
    for (auto font : FONTS) index.require(NameKind::Texture, std::string(font) + "_0", "atlas3");
    // Both ends are included: buttons 1 to 6 with two looks each make 12 textures, from
    // screen_button_1_up to screen_button_6_down.
    for (int button = 1; button <= WINDOW_BUTTONS; ++button)
        for (const char* look : {"_up", "_down"})
            index.require(NameKind::Texture, "screen_button_" + std::to_string(button) + look, "atlas3");
    // A counting loop would not fit the menu names: the store_action_button series, for one, has
    // the numbers 1, 2 and 5 only.
    requireTextures(index, "atlas3", MENU_TEXTURES);
    requireTextures(index, "atlas4", BACKDROP_TEXTURES);
    requireAll(index, NameKind::Clip, PLAYER_CLIPS);
    requireAll(index, NameKind::Clip, RUN_CLIPS);
    // The three tables for atlas2 differ by subject only. A texture that moves to another atlas
    // must leave them for a table required with that atlas.
    requireTextures(index, "atlas2", RUN_TEXTURES);
    requireTextures(index, "atlas2", POWER_UP_TEXTURES);
    requireTextures(index, "atlas2", HUD_TEXTURES);
    requireAll(index, NameKind::SplashBitmap, SPLASH_BITMAPS);
}

}   // namespace assetc
