#pragma once
#include <string>

namespace platform::runtime {

// Who the program is, as the application names itself to the device: the organisation and application of SDL's
// per-user pref path (the application also prefixes headless runs' temporary data dirs), the window title and
// the command line's description and version. The platform layers name no program of their own.
struct AppIdentity {
    std::string organisation;          // may be empty
    std::string application = "app";   // a plain file name
    std::string title;                 // empty: the window shows the device's name alone
    std::string description;           // the head of --help
    std::string version;               // --version prints "TITLE VERSION"
};

}   // namespace platform::runtime
