#include "platform/runtime/CommandLine.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Singletons.h"

using namespace platform::runtime;

int main(int argc, char** argv) {
    auto command = CommandLine::parse(argc, argv);
    if (!command.options)
        return command.exitStatus;
    int status = CommandLine::BAD_ARGUMENTS;
    if (Runtime::instance().init(*command.options)) {
        ApplicationListener idle;   // the game's App takes this place
        status = Runtime::instance().run(idle);
    }
    Singletons::destroyAll();
    return status;
}
