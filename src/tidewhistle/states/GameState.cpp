#include "tidewhistle/states/GameState.h"

#include "ostrane/ClassRegistry.h"
#include "platform/codec/Report.h"
#include "tidewhistle/screens/IWindowFactory.h"
#include "tidewhistle/screens/ManagedWindow.h"
#include "tidewhistle/states/GameStateManager.h"

#include <fmt/format.h>

namespace tidewhistle {

using ostrane::ClassRegistry;
using platform::scene::Event;

namespace {

// Whether the class that builds the window is registered; false, with the fault, when it is not.
bool buildable(const WindowInfo& info, std::string& fault) {
    if (info.clazz && !ClassRegistry<ManagedWindow>::contains(*info.clazz))
        fault = fmt::format("window class \"{}\" is not registered", *info.clazz);
    else if (!info.clazz && info.factoryClass && !ClassRegistry<IWindowFactory>::contains(*info.factoryClass))
        fault = fmt::format("window factory \"{}\" is not registered", *info.factoryClass);
    return fault.empty();
}

}   // namespace

std::unique_ptr<State> GameState::Factory::createState(const std::string& id, const Data& row) {
    std::string fault;
    std::optional<WindowInfo> info = WindowInfo::fromRow(row, fault);
    if (!info || !buildable(*info, fault)) {
        platform::codec::report("dat06", "state \"{}\": {}", id, fault);
        return nullptr;
    }
    return std::make_unique<GameState>(id, std::move(*info));
}

GameState::GameState(std::string id, WindowInfo windowInfo) : State(std::move(id)), _windowInfo(std::move(windowInfo)) {
    // Built with the table, before the textures are loaded: such a window touches none until its init.
    if (_windowInfo.clazz && !_windowInfo.lazyInstantiation) instantiateWindow();
}

GameState::~GameState() = default;

void GameState::enter(const Data& data) {
    if (!_window && _windowInfo.hasWindow()) instantiateWindow();
    if (!_window) {
        State::enter(data);
        return;
    }
    if (_windowHost)
        _windowHost->addChild(_window.get());
    else
        platform::codec::report(fmt::format("state \"{}\"", id()), "no window host; its window shows off the stage");
    if (!_windowInitialized) initializeWindow();
    _window->adjustContent();
    // The show reports the enter; a window without an animation finishes it, and the machine goes on, inside.
    _window->show();
}

void GameState::exit(const Data& data) {
    if (!_window) {
        State::exit(data);
        return;
    }
    _window->hide(0, !_windowInfo.cache);
}

void GameState::yield(const Data& /*data*/) {}

void GameState::raise(const Data& /*data*/) {}

void GameState::dump(const Data& /*data*/) {
    restorePreviousWindow();
    if (!_window) return;
    if (_windowInfo.cache)
        takeWindowOffRoot();
    else
        discardWindow();
}

// Also while the window still hides (the game quits during a hide), which the window then ends unheard.
void GameState::dispose() {
    _hiddenPreviousWindow = nullptr;
    if (_window) discardWindow();
}

void GameState::onWindowShowStarted(Event& /*event*/) {
    if (_windowInfo.hidePrevious) hidePreviousWindow();
    report(EVENT_ENTER_STARTED);
}

void GameState::onWindowShowFinished(Event& /*event*/) {
    report(EVENT_ENTER_FINISHED);
}

void GameState::onWindowHideStarted(Event& /*event*/) {
    report(EVENT_EXIT_STARTED);
}

void GameState::onWindowHideFinished(Event& /*event*/) {
    restorePreviousWindow();
    std::unique_ptr<ManagedWindow> retired;
    if (_windowInfo.cache) {
        takeWindowOffRoot();
    } else {
        retired = takeWindow();
        retired->removeFromParent();
    }
    // The machine goes on inside this report: its listeners may enter this state again, which then builds a new
    // window, or even dispose the machine. From here on only the released window is touched.
    report(EVENT_EXIT_FINISHED);
    if (retired) retired->dispose();
}

void GameState::instantiateWindow() {
    std::unique_ptr<ManagedWindow> window = createWindow();
    if (!window) {
        platform::codec::report("dat06", "state \"{}\": no window was built; the state goes on without one", id());
        return;
    }
    window->setName(_windowInfo.name.value_or(""));
    _window = std::move(window);
    _windowInitialized = false;
    addWindowListeners();
}

std::unique_ptr<ManagedWindow> GameState::createWindow() const {
    if (_windowInfo.clazz) return ClassRegistry<ManagedWindow>::create(*_windowInfo.clazz);
    IWindowFactory* factory = ClassRegistry<IWindowFactory>::instanceOf(*_windowInfo.factoryClass);
    return factory ? factory->createObject(_windowInfo.factoryObjectId.value_or("")) : nullptr;
}

void GameState::initializeWindow() {
    _window->init();
    _window->initFromXml();
    _windowInitialized = true;
}

void GameState::addWindowListeners() {
    _window->addEventListener(ManagedWindow::EVENT_SHOW_STARTED, this, &GameState::onWindowShowStarted);
    _window->addEventListener(ManagedWindow::EVENT_SHOW_FINISHED, this, &GameState::onWindowShowFinished);
    _window->addEventListener(ManagedWindow::EVENT_HIDE_STARTED, this, &GameState::onWindowHideStarted);
    _window->addEventListener(ManagedWindow::EVENT_HIDE_FINISHED, this, &GameState::onWindowHideFinished);
}

void GameState::removeWindowListeners() {
    _window->removeEventListener(ManagedWindow::EVENT_SHOW_STARTED, this, &GameState::onWindowShowStarted);
    _window->removeEventListener(ManagedWindow::EVENT_SHOW_FINISHED, this, &GameState::onWindowShowFinished);
    _window->removeEventListener(ManagedWindow::EVENT_HIDE_STARTED, this, &GameState::onWindowHideStarted);
    _window->removeEventListener(ManagedWindow::EVENT_HIDE_FINISHED, this, &GameState::onWindowHideFinished);
}

// While this state's window is up, the window of the state directly below, if it has one, is invisible.
void GameState::hidePreviousWindow() {
    const std::vector<State*>& stack = GameStateManager::instance().stack();
    if (stack.size() < 2 || stack.back() != this) return;
    const auto* below = dynamic_cast<const GameState*>(stack[stack.size() - 2]);
    if (!below || !below->window()) return;
    _hiddenPreviousWindow = below->window();
    _hiddenPreviousWindow->setVisible(false);
}

void GameState::restorePreviousWindow() {
    if (!_hiddenPreviousWindow) return;
    _hiddenPreviousWindow->setVisible(true);
    _hiddenPreviousWindow = nullptr;
}

// A hide that the removal cuts short ends with its events, which must not reach the state taking the window away:
// they would release the window while its container still holds it.
void GameState::takeWindowOffRoot() {
    removeWindowListeners();
    _window->removeFromParent();
    addWindowListeners();
}

std::unique_ptr<ManagedWindow> GameState::takeWindow() {
    removeWindowListeners();
    _windowInitialized = false;
    return std::move(_window);
}

// Disposed before it leaves the root, the window ends a hide that still runs without events and without disposing
// itself once more after it.
void GameState::discardWindow() {
    const std::unique_ptr<ManagedWindow> window = takeWindow();
    window->dispose();
    window->removeFromParent();
}

}   // namespace tidewhistle
