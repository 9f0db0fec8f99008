/*
 * Fills the class registry that lets configuration text choose C++ types. GameState looks up
 * windows and window factories here by name, so registration has to come before the states are
 * created: a row naming an unregistered class is reported and yields no state. Entries are grouped
 * by the base type they are requested as, and a lookup under another base does not find them.
 */
#include "tidewhistle/screens/WindowClasses.h"

#include "ostrane/Action.h"
#include "ostrane/ClassRegistry.h"
#include "tidewhistle/screens/GameplayWindow.h"
#include "tidewhistle/screens/LevelEndWindow.h"
#include "tidewhistle/screens/MainMenuWindow.h"
#include "tidewhistle/screens/MoreGamesWindow.h"
#include "tidewhistle/screens/PauseWindow.h"
#include "tidewhistle/screens/SmartTabbedWindowsFactory.h"
#include "tidewhistle/screens/WindowsFactory.h"
#include "tidewhistle/states/GameState.h"
#include "tidewhistle/states/actions/ActionPopGameState.h"
#include "tidewhistle/states/actions/ActionPushGameState.h"
#include "tidewhistle/states/actions/ActionSetGameState.h"

namespace tidewhistle {

void WindowClasses::registerAll() {
    using ostrane::ClassRegistry;
    ClassRegistry<IStateFactory>::registerClass<GameState::Factory>(GameState::CLASS_NAME);

    // These strings are lookup keys and must match the configuration exactly; renaming a C++ class
    // does not change them. The windows listed are created from the name alone.
    ClassRegistry<ManagedWindow>::registerClass<MainMenuWindow>("com.quorvane.tidewhistle.screens.MainMenuWindow");
    ClassRegistry<ManagedWindow>::registerClass<GameplayWindow>("com.quorvane.tidewhistle.screens.GameplayWindow");
    ClassRegistry<ManagedWindow>::registerClass<PauseWindow>("com.quorvane.tidewhistle.screens.PauseWindow");
    ClassRegistry<ManagedWindow>::registerClass<LevelEndWindow>("com.quorvane.tidewhistle.screens.LevelEndWindow");
    ClassRegistry<ManagedWindow>::registerClass<MoreGamesWindow>("com.quorvane.tidewhistle.screens.MoreGamesWindow");
    // Windows that take constructor arguments, such as SmartTabbedWindow with its title, come from
    // a factory and an object id instead.
    ClassRegistry<IWindowFactory>::registerClass<WindowsFactory>("com.quorvane.tidewhistle.screens.WindowsFactory");
    ClassRegistry<IWindowFactory>::registerClass<SmartTabbedWindowsFactory>(
        "com.quorvane.tidewhistle.screens.SmartTabbedWindowsFactory");

    ClassRegistry<ostrane::Action>::registerClass<ActionSetGameState>(
        "com.quorvane.tidewhistle.states.actions.ActionSetGameState");
    ClassRegistry<ostrane::Action>::registerClass<ActionPushGameState>(
        "com.quorvane.tidewhistle.states.actions.ActionPushGameState");
    ClassRegistry<ostrane::Action>::registerClass<ActionPopGameState>(
        "com.quorvane.tidewhistle.states.actions.ActionPopGameState");
}

}   // namespace tidewhistle
