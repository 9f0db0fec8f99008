/*
 * Runs the asset checker over a tiny source tree and over the game's own sources, and compares the
 * messages it gives. The fixture tests start from the tree in SOURCES, which has no fault of its
 * own, then spoil one piece of it and look for the file, the key and the bad value in the message.
 * One test calls the texts check alone, and two call AssetChecker::check directly with the
 * settings loaded from the tree. The order inside a test matters: files are written first and
 * checked afterwards.
 */
#include "CheckedSources.h"

#include "assetc/TextsCheck.h"

#include <map>

namespace assetc::test {
namespace {

// The smallest source tree in which every kind of reference occurs once: a clip naming textures, a state row
// naming a window configuration, a button naming a state, a sound and a text, and a sound item naming a recipe.
const std::map<std::string, std::string> SOURCES{
    {"art/atlas2/boat.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)"},
    {"data/dat10.json", R"({"clips": {"clip": [{"id": "BOAT", "atlas": "atlas2", "textures-prefix": "bo",
        "frames": "[{\"texture\": \"boat\", \"duration\": 0.5}]", "fps": 12, "loop": 1}]}})"},
    {"data/dat06.json", R"({"game-states": {"state": [{"id": "GAME_STATE_MAIN_MENU",
        "class-name": "com.quorvane.tidewhistle.states.GameState",
        "window": {"name": "mainMenuWindow", "class-name": "com.quorvane.tidewhistle.screens.MainMenuWindow",
                   "lazy-instantiation": 1, "cache": 0, "hide-previous": 0}}]}})"},
    {"cfg/windows.xml", R"(<windows><mainMenuWindow x="0" y="0" modal="false" darken="0.7" music="">
        <components><bottom><centerButton triggerSound="click" text="menu.t0001">
        <triggerAction action="com.quorvane.tidewhistle.states.actions.ActionPushGameState"
                       state="GAME_STATE_MAIN_MENU" data="{}"/>
        </centerButton></bottom></components></mainMenuWindow></windows>)"},
    {"cfg/audio.xml", R"(<audio><sound name="click" volFactor="1" loop="false" dynamic="false" minInterval="0"
        cachedInstances="1"/></audio>)"},
    {"sounds/click.json", R"({"channels": 1, "tempo": 120, "step": 0.25,
        "tracks": [{"instrument": {"wave": "sine"}, "pattern": "C5"}]})"},
    {"texts/en.json", R"({"menu.t0001": "Play"})"},
    {"cfg/settings.xml", R"(<settings><setting name="C_KEY" value="0123456789abcdef0123456789abcdef"/></settings>)"},
};

// The sources above with the game's own schemas of their two entries.
class AssetCheckerFixture : public CheckedSources {
protected:
    // Only dat06 and dat10 are given a schema here. The test that writes data/dat07.json depends
    // on that, so adding its schema to this list would break it.
    AssetCheckerFixture() : CheckedSources(SOURCES, {"schemas/dat06.json", "schemas/dat10.json"}) {}
};

// The baseline for the tests below: a fault already present in SOURCES would show up beside the
// one a test provokes and spoil the checks that expect exactly one.
TEST_F(AssetCheckerFixture, ConsistentSourcesHaveNoFault) {
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// A row holds a file, a piece of its text, the text put in its place and the fragments looked for
// in the message. The piece must match the source to the letter. The frames of a clip are JSON
// inside a JSON string, so their quotes already carry a backslash in the file, and the row for
// "boat" has to escape both the backslash and the quote.
TEST_F(AssetCheckerFixture, EachBrokenReferenceOrShapeIsReportedWithItsFileAndKey) {
    expectEachFault({
        {"data/dat10.json", "\\\"boat\\\"", "\\\"sail\\\"", {"dat10.json", "clips.clip[0].frames", "\"sail\""}},
        {"data/dat10.json", "\"bo\"", "\"mast_\"", {"dat10.json", "clips.clip[0].textures-prefix", "mast_"}},
        {"data/dat10.json", "\"fps\": 12", "\"fps\": 0", {"dat10.json", "clips.clip[0].fps", "above 0"}},
        {"data/dat10.json", "\\\"duration\\\": 0.5", "\\\"duration\\\": true", {"frames", "expected a number"}},
        {"data/dat10.json", "\"atlas2\"", "\"atlas7\"", {"dat10.json", "clips.clip[0].atlas", "atlas7"}},
        {"data/dat06.json", "\"mainMenuWindow\"", "\"shopWindow\"", {"dat06.json", "window.name", "shopWindow"}},
        {"data/dat06.json", "\"cache\": 0", "\"cache\": 2", {"dat06.json", "window.cache", "flag"}},
        {"data/dat06.json", "\"hide-previous\"", "\"hide-prevous\"", {"dat06.json", "hide-prevous"}},
        {"data/dat06.json", "screens.MainMenuWindow", "screens.MainMenu", {"window.class-name", "MainMenu\""}},
        {"data/dat06.json", "\"GAME_STATE_MAIN_MENU\"", "\"GAME_STATE_MAIN\"", {"state[0].id", "GAME_STATE_MAIN"}},
        {"data/dat06.json",
         "\"class-name\": \"com.quorvane.tidewhistle.screens.MainMenuWindow\"",
         "\"factory-class-name\": \"com.quorvane.tidewhistle.screens.WindowsFactory\", "
         "\"factory-object-id\": \"CONFIRMATION_DIALOG_4\"",
         {"factory-object-id", "CONFIRMATION_DIALOG_4"}},
        {"data/dat06.json",
         "\"class-name\": \"com.quorvane.tidewhistle.screens.MainMenuWindow\",",
         "",
         {"window", "needs \"class-name\""}},
        {"data/dat06.json", "states.GameState", "states.State", {"state[0]", "has a \"window\""}},
        {"data/dat06.json", "{\"game-states\"", "{{", {"dat06.json", "not valid JSON"}},
        {"data/dat06.json", "\"mainMenuWindow\"", "7", {"dat06.json", "window.name", "expected a text"}},
        {"cfg/windows.xml",
         "state=\"GAME_STATE_MAIN_MENU\"",
         "state=\"GAME_STATE_NOWHERE\"",
         {"windows.xml", "centerButton/triggerAction@state", "GAME_STATE_NOWHERE"}},
        {"cfg/windows.xml", "state=\"GAME_STATE_MAIN_MENU\"", "", {"triggerAction@state", "needs the state id"}},
        {"cfg/windows.xml", "text=\"menu.t0001\"", "text=\"menu.t0002\"", {"centerButton@text", "menu.t0002"}},
        {"cfg/windows.xml", "triggerSound=\"click\"", "triggerSound=\"clack\"", {"@triggerSound", "clack"}},
        {"cfg/windows.xml", "music=\"\"", "music=\"sea_shanty\"", {"mainMenuWindow@music", "sea_shanty"}},
        {"cfg/windows.xml", "data=\"{}\"", "data=\"[]\"", {"triggerAction@data", "JSON object"}},
        {"cfg/windows.xml", "darken=\"0.7\"", "darken=\"7\"", {"mainMenuWindow@darken", "0 to 1"}},
        {"cfg/windows.xml", "ActionPushGameState", "ActionJumpGameState", {"@action", "ActionJumpGameState"}},
        {"cfg/audio.xml", "name=\"click\"", "name=\"splash\"", {"audio.xml", "sound \"splash\"", "recipe"}},
        {"cfg/audio.xml", "volFactor=\"1\"", "volFactor=\"loud\"", {"sound \"click\"@volFactor"}},
        {"sounds/click.json", "\"C5\"", "\"H5\"", {"click.json", "tracks[0].pattern", "H5"}},
        {"texts/en.json", "\"menu.t0001\"", "\"menu.1\"", {"en.json", "menu.1", "four digits"}},
        {"cfg/settings.xml", "0123456789abcdef0123456789abcdef", "0123", {"settings.xml", "C_KEY", "32"}},
    });
}

// The JSON of dat07 stops inside its array, so two complaints would be possible. Exactly one is
// expected, and it is the missing schema: the broken syntax must neither replace it nor come on
// top of it.
TEST_F(AssetCheckerFixture, AnEntryWithoutASchemaIsAFaultEvenWhenItsJsonIsBroken) {
    write("data/dat07.json", "{\"hud\": [");
    const auto found = faults();
    // Stops the test when the count is off, since the next lines index found[0], which an empty
    // vector does not have.
    ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(found);
    EXPECT_NE(found[0].find("dat07.json"), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("no schema"), std::string::npos) << found[0];
}

TEST_F(AssetCheckerFixture, TextKeysAreAnAreaAPointTAndFourDigits) {
    struct Case {
        const char* key;
        bool valid;
    };
    // The bad keys fail for one reason each: three digits, five digits, no area, a capital letter,
    // an x in place of the t, a letter among the digits, and no point at all. hud_2 shows that an
    // area may hold digits and underscores.
    for (const auto& c : {Case{"billing.t0001", true}, Case{"hud_2.t0100", true}, Case{"menu.t001", false},
                          Case{"menu.t00012", false}, Case{".t0001", false}, Case{"Menu.t0001", false},
                          Case{"menu.x0001", false}, Case{"menu.t00a1", false}, Case{"menu", false}}) {
        // The file is overwritten for each key, giving for example {"menu.t001": "text"}. The
        // index and the diagnostics are made anew in the loop, so a fault found for one key cannot
        // make the next one look invalid.
        write("texts/en.json", std::string(R"({")") + c.key + R"(": "text"})");
        AssetIndex index;
        Diagnostics diagnostics;
        TextsCheck::run(folder() / "texts/en.json", index, diagnostics);
        EXPECT_EQ(diagnostics.ok(), c.valid) << c.key;
    }
}

// The same tree that passes through faults() has errors when AssetChecker::check is called
// directly, because it lacks names that the game's code needs. The list samples one name from each
// of five places, and other errors may stand beside them.
TEST_F(AssetCheckerFixture, NamesTheGameCodeAsksForAreRequired) {
    const Settings settings = Settings::load(folder() / "cfg/settings.xml", std::nullopt);
    const auto errors = AssetChecker::check(SourceTree(folder()), settings).errors();
    for (const std::string needed :
         {"art/atlas3/: screen_button_1_up", "data/dat10.json: PLAYER_RUN", "data/dat06.json: GAME_STATE_LEVEL_END",
          "fonts/fonts.json: calibri", "splash/: logo"})
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& error) {
            // The error has to begin with the needed words, so the file and the name must stand at
            // the front. A message that only mentions the name further on does not count.
            return error.find(needed) == 0;
        })) << needed;
}

// Works on the assets folder of the source directory, so an inconsistent edit of the game's assets
// fails here without any change of code. Comparing with an empty vector makes a failure print the
// messages themselves.
TEST(AssetChecker, TheGameSourcesAreConsistent) {
    const SourceTree tree(AssetFixture::realSources());
    const Settings settings = Settings::load(tree.cfgFile("settings.xml"), std::nullopt);
    EXPECT_EQ(AssetChecker::check(tree, settings).errors(), std::vector<std::string>{});
}

}   // namespace
}   // namespace assetc::test
