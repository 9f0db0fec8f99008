#pragma once
#include "platform/scene/DisplayObject.h"

#include <memory>

namespace tidewhistle {

// One display layer of a mount: the picture or clip itself and the rotation it keeps against the mount's own,
// so that turning the mount turns every layer from its drawn angle.
struct MountGraphic {
    std::unique_ptr<platform::scene::DisplayObject> graphic;   // none until the mount has made it
    double rotation = 0;                                       // base rotation in radians
};

}   // namespace tidewhistle
