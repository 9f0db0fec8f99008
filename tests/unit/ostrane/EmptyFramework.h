#pragma once
#include "platform/runtime/RuntimeOptions.h"
#include "support/TemporaryDirectory.h"

namespace ostrane::test {

// The framework's configs with nothing in them in `folder`, and the options of a headless device of the profile
// that runs on that folder, its data in "data".
inline platform::runtime::RuntimeOptions writeEmptyFramework(const testsupport::TemporaryDirectory& folder,
                                                             const char* device) {
    folder.write("cfg/assets.xml", "<assets/>");
    folder.write("cfg/audio.xml", "<audio/>");
    folder.write("cfg/windows.xml", "<windows/>");
    folder.write("texts/en.json", "{}");
    platform::runtime::RuntimeOptions options;
    options.headless = true;
    options.device = device;
    options.assetsDir = folder.path();
    options.dataDir = folder.path() / "data";
    return options;
}

}   // namespace ostrane::test
