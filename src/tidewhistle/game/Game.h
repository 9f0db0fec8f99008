#pragma once
#include "ostrane/Random.h"
#include "platform/runtime/Timer.h"
#include "platform/scene/Sprite.h"
#include "tidewhistle/game/DataManifest.h"
#include "tidewhistle/game/MainLoop.h"
#include "tidewhistle/time/Time.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {
class BitmapFont;
class ConcreteTexture;
class Event;
class Texture;
class TextureAtlas;
}   // namespace platform::scene

namespace tidewhistle {

struct Actionable;
struct TransitionData;

// The root of the scene and the owner of the game's life: behind the splash it loads and verifies the data,
// builds the state machine, loads the graphics and sounds and starts every manager in one fixed order; then it
// runs the fixed-step main loop, ties the screens, the run and the rewards together, and keeps the save object.
// Windows of the window states are its children. A member of the pause tree, at the top under its root.
class Game final : public platform::scene::Sprite {
public:
    // Made by the framework's start, by its class name; loading begins at once.
    Game();
    ~Game() override;

    static Game& instance() { return *_instance; }
    static bool exists() { return _instance != nullptr; }
    static ostrane::Random& prng() { return _instance->_prng; }

    Time& time() { return _time; }
    nlohmann::ordered_json& saveObject() { return _saveObject; }
    bool initialized() const { return _initialized; }
    // The last attempt to store the save failed: the device keeps the save before it.
    bool saveUnwritten() const { return _saveUnwritten; }

    bool paused() const { return _paused; }
    void pause();   // by the pause tree only
    void resume();

    // Gathers the managers' sub-objects and stores the save; nothing before the start-up has finished.
    void writeSave();
    // Fills the save object from storage; false when the stored pair does not verify (the application ends).
    bool readSave();
    // Whether the data library's entries are those its manifest lists.
    bool checkDigest() const;

    // Applies the rewards in list order; what the game does not apply itself is announced as a purchase event.
    void processActionables(const std::vector<Actionable>& actionables);
    void undoProcessActionables(const std::vector<Actionable>& actionables);

    static constexpr int MAX_UPDATE_STEPS = MainLoop::MAX_UPDATE_STEPS;
    static constexpr int POOL_POINT = 0;
    static constexpr int POOL_RECTANGLE = 1;
    static constexpr int POOL_IMAGE = 2;

    static constexpr int EXIT_BAD_DATA = 4;         // a library or the state table cannot be used
    static constexpr int EXIT_SAVE_UNWRITTEN = 5;   // the game ended with its last save unwritten

private:
    void registerPools();
    void loadDataLibrary();
    void onDataLibraryLoaded(platform::scene::Event& event);
    DataManifest::Outcome verifyManifest() const;
    void integrityFailed(std::string_view analyticsEvent, std::string_view fault);
    bool libraryUsable(std::string_view library);
    void stopStartUp(int status);
    // Runs the step now when the root is on the stage, else as soon as it is added.
    void whenOnStage(void (Game::*step)());
    void onAddedToStage(platform::scene::Event& event);
    void buildStateMachine();
    std::optional<nlohmann::ordered_json> readStateTable(std::string& error) const;
    void loadGraphicsAndAudio();
    void onLibrariesLoaded(platform::scene::Event& event);
    void playSilent();
    void onSplashFinished(platform::scene::Event& event);
    void registerFonts();
    static std::unique_ptr<platform::scene::BitmapFont>
    makeFont(const platform::scene::TextureAtlas& atlas, std::string_view pageName, std::string_view descriptorName);
    void runInit();
    void init();
    void tellProgressUnreadable();
    void initManagers();
    void buildPauseTree();
    void pauseRun();
    void mainLoop(platform::scene::Event& event);

    // State-machine reactions, by event.
    void onEnterStarted(platform::scene::Event& event);
    void onEnterFinished(platform::scene::Event& event);
    void onExitStarted(platform::scene::Event& event);
    void onExitFinished(platform::scene::Event& event);
    void onRaise(platform::scene::Event& event);
    void onYield(platform::scene::Event& event);
    void onDump(platform::scene::Event& event);
    void bindRestart();
    void raiseRun(const TransitionData& transition);
    void resetGame();
    void touchLagFix();
    void onTouchLagFixTick();

    // Reactions to the application, the run and the back key.
    void onAppInvoked(platform::scene::Event& event);
    void onAppActivated(platform::scene::Event& event);
    void onAppDeactivated(platform::scene::Event& event);
    void onBackKeyPressed(platform::scene::Event& event);
    void onPlayerDied(platform::scene::Event& event);
    void onGameEnded(platform::scene::Event& event);

    void applyActionable(const Actionable& actionable, bool undo);

    static inline Game* _instance = nullptr;

    double _refreshTimeStep;   // seconds of one full sub-step
    Time _time;
    ostrane::Random _prng;
    nlohmann::ordered_json _saveObject = nlohmann::ordered_json::object();
    bool _paused = false;
    bool _initialized = false;
    bool _saveUnwritten = false;
    std::string _graphicsLibrary;           // chosen once, when the preloader is entered
    void (Game::*_stageStep)() = nullptr;   // waiting for the root to be added to the stage
    bool _debugLines;                       // the states entered are named on stdout
    bool _touchLagFixed = false;
    std::unique_ptr<platform::runtime::Timer> _touchLagFixTimer;
    std::unique_ptr<platform::scene::ConcreteTexture> _poolImageTexture;   // what pooled images show until set
};

}   // namespace tidewhistle
