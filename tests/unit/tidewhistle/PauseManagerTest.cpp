#include "tidewhistle/pause/PauseManager.h"

#include "ostrane/AssetManager.h"
#include "ostrane/AudioManager.h"
#include "platform/runtime/Singletons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

using tidewhistle::Pausable;
using tidewhistle::PauseManager;
using tidewhistle::PauseNode;

namespace {

// A pausable object that writes its pauses and resumes into the shared trace.
struct Object {
    Object(std::string name, std::string* trace) : name(std::move(name)), trace(trace) {}

    std::string name;
    std::string* trace;
    bool isPaused = false;
    std::function<void()> onPause;

    bool paused() const { return isPaused; }
    void pause() {
        isPaused = true;
        *trace += name + ".pause ";
        if (onPause) onPause();
    }
    void resume() {
        isPaused = false;
        *trace += name + ".resume ";
    }
};

// The game's tree: game under the root, run and hud under the game; a sound can join under the run.
class PauseTree : public ::testing::Test {
protected:
    PauseTree() { buildTree(); }
    ~PauseTree() override { platform::runtime::Singletons::destroyAll(); }

    static PauseManager& tree() { return PauseManager::instance(); }

    void buildTree() {
        tree().addObject(game);
        tree().addObject(run, game);
        tree().addObject(hud, game);
    }

    // Runs steps such as "pause run, resume game, add sound, halt hud, pause all" ("all" is the root).
    void runSteps(const std::string& steps) {
        std::istringstream words(steps);
        std::string verb, name;
        while (words >> verb >> name) {
            if (!name.empty() && name.back() == ',') name.pop_back();
            Pausable target = name == "all" ? Pausable{} : Pausable{*objects.at(name)};
            if (verb == "pause") tree().pause(target);
            if (verb == "resume") tree().resume(target);
            if (verb == "add") tree().addObject(target, run);
            if (verb == "halt") objects.at(name)->isPaused = true;   // paused by someone else, not the tree
        }
    }
    std::string pausedNames() const {
        std::string names;
        for (const auto& [name, object] : objects)
            if (object->isPaused) names += name + " ";
        return names;
    }

    std::string trace;
    Object game{"game", &trace}, run{"run", &trace}, hud{"hud", &trace}, sound{"sound", &trace};
    std::map<std::string, Object*> objects{{"game", &game}, {"run", &run}, {"hud", &hud}, {"sound", &sound}};
};

TEST_F(PauseTree, APauseBelongsToTheNodeThatAppliedIt) {
    struct Case {
        const char* steps;
        const char* trace;
        const char* paused;
    };
    for (const Case c : {
             Case{"pause run, pause run, resume run", "run.pause run.resume ", ""},
             Case{"pause game, resume game", "game.pause hud.pause run.pause game.resume hud.resume run.resume ", ""},
             // Pause menu, then the application goes to the background and comes back: the run stays paused.
             Case{"pause run, pause game, resume game", "run.pause game.pause hud.pause game.resume hud.resume ",
                  "run "},
             // The inner pause is released under the outer one: the run waits for the outer release.
             Case{"pause run, pause game, resume run, resume game",
                  "run.pause game.pause hud.pause game.resume hud.resume run.resume ", ""},
             Case{"halt hud, pause game, resume game", "game.pause run.pause game.resume run.resume ", "hud "},
             Case{"pause run, add sound, resume run", "run.pause sound.pause run.resume sound.resume ", ""},
             Case{"pause game, resume run", "game.pause hud.pause run.pause ", "game hud run "},
             Case{"pause all, pause game, resume game", "game.pause hud.pause run.pause ", "game hud run "},
             Case{"pause all, resume all", "game.pause hud.pause run.pause game.resume hud.resume run.resume ", ""},
         }) {
        tree().removeObject(game);
        tree().resume();
        for (auto& [name, object] : objects) object->isPaused = false;
        trace.clear();
        buildTree();
        runSteps(c.steps);
        EXPECT_EQ(trace, c.trace) << c.steps;
        EXPECT_EQ(pausedNames(), c.paused) << c.steps;
    }
}

TEST_F(PauseTree, WhatAnObjectsPauseDoesToTheTreeAlreadyFindsItsNodeLocked) {
    game.onPause = [&] { tree().pause(run); };   // e.g. the game pausing the run on its own
    tree().pause(game);
    EXPECT_EQ(tree().getNode(run)->lock(), tree().getNode(run));
    tree().resume(game);
    EXPECT_TRUE(run.isPaused);
    EXPECT_FALSE(hud.isPaused);
}

TEST_F(PauseTree, AddingIsRefusedUnderAParentWithoutNodeOrTwiceUnderTheSameParent) {
    Object stranger{"stranger", &trace};
    EXPECT_EQ(tree().addObject(sound, stranger), nullptr);
    PauseNode* runNode = tree().getNode(run);
    EXPECT_EQ(tree().addObject(run, game), nullptr);
    EXPECT_EQ(tree().getNode(run), runNode);
    EXPECT_EQ(tree().getNode(game)->children().size(), 2u);
}

TEST_F(PauseTree, RemovingTakesTheSubtreeDeepestFirstAndChangesNoPauseState) {
    tree().addObject(sound, run);
    tree().pause(run);
    std::string removed;
    tree().removeObject(game, [&](const Pausable& object) { removed += object.as<Object>()->name + " "; });
    EXPECT_EQ(removed, "hud sound run game ");
    EXPECT_EQ(pausedNames(), "run sound ");
    for (auto& [name, object] : objects) EXPECT_EQ(tree().getNode(*object), nullptr) << name;
    EXPECT_NE(tree().addObject(game), nullptr);   // a removed object can come back
}

TEST_F(PauseTree, RemovingTheChildrenKeepsTheNodeAndItsLock) {
    tree().addObject(sound, run);
    tree().pause(run);
    std::string removed;
    tree().removeChildrenOf(run, [&](const Pausable& object) { removed += object.as<Object>()->name; });
    EXPECT_EQ(removed, "sound");
    ASSERT_NE(tree().getNode(run), nullptr);
    EXPECT_TRUE(tree().getNode(run)->children().empty());
    EXPECT_TRUE(tree().getNode(run)->paused());
    tree().removeObject(sound);   // no node any more: nothing happens
    tree().resume(run);
    EXPECT_FALSE(run.isPaused);
}

// The framework's sounds join the tree by the handle of their play, as the run's sounds do under the run.
TEST_F(PauseTree, APlayOfTheFrameworkHoldsWhileItsNodeIsPaused) {
    const ostrane::AssetFolder assets(std::filesystem::path(TW_BINARY_DIR) / "assets");
    ostrane::AssetManager& library = ostrane::AssetManager::instance();
    ostrane::AudioManager& audio = ostrane::AudioManager::instance();
    ASSERT_TRUE(library.init(assets));
    ASSERT_TRUE(audio.init(assets, true));
    library.loadLibraryQueue(library.queueExternalLibraries({"library_audio"}));
    for (int frame = 0; frame < 50; ++frame) library.advanceFrame();
    const std::shared_ptr<ostrane::AudioInstance> click = audio.playSound(audio.getAudioItemId("button_click"));
    ASSERT_NE(click, nullptr);
    ASSERT_NE(tree().addObject(*click, run), nullptr);

    tree().pause(game);
    audio.advanceFrame(60);
    EXPECT_TRUE(click->paused());
    EXPECT_TRUE(click->playing()) << "held with the run";
    tree().resume(game);
    EXPECT_FALSE(click->paused());
    audio.advanceFrame(60);
    EXPECT_FALSE(click->playing());
    tree().removeObject(*click);
}

}   // namespace
