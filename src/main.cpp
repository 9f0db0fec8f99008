#include "platform/codec/Report.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Singletons.h"
#include "platform/services/ServiceHub.h"
#include "tidewhistle/App.h"

using platform::runtime::AppIdentity;
using platform::runtime::CommandLine;
using platform::runtime::Runtime;

namespace {

// The device first, then the outside services on it, then the game's root; the exit status of the run, or of
// the step that could not be taken.
int play(const platform::runtime::RuntimeOptions& options, const AppIdentity& identity) {
    Runtime& runtime = Runtime::instance();
    if (!runtime.init(options, identity) || !platform::services::ServiceHub::instance().init())
        return CommandLine::BAD_ARGUMENTS;
    tidewhistle::App app(runtime);
    if (!app.ready()) return tidewhistle::App::EXIT_BAD_SETTINGS;
    const int status = runtime.run(app);
    return status != 0 ? status : app.quitStatus();
}

}   // namespace

int main(int argc, char** argv) {
    const AppIdentity identity = tidewhistle::App::identity();
    platform::codec::setReportProgram(identity.application);
    const auto command = CommandLine::parse(argc, argv, identity);
    if (!command.options) return command.exitStatus;
    const int status = play(*command.options, identity);
    platform::runtime::Singletons::destroyAll();
    return status;
}
