/*
 * Passes life-cycle verbs and event types to the shared logger, both through note(), so they
 * appear in one sequence.
 */
#include "tidewhistle/game/ManagerTrace.h"

#include "platform/scene/Event.h"
#include "tidewhistle/log/Logger.h"

namespace tidewhistle {

void ManagerTrace::note(std::string_view manager, std::string_view what) {
    Logger::instance().log(Logger::DEBUG, manager, what);
}

void ManagerTrace::heard(std::string_view manager, const platform::scene::Event& event) {
    note(manager, event.type());
}

}   // namespace tidewhistle
