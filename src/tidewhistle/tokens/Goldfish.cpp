/*
 * Moves the clip first because the token's box is computed from the clip's position, and refreshes
 * the group's box last.
 */
#include "tidewhistle/tokens/Goldfish.h"

#include "platform/scene/MovieClip.h"
#include "tidewhistle/level/TokenGroup.h"

namespace tidewhistle {

void Goldfish::setPosition(double x, double y) {
    if (graphic()) graphic()->setPosition(x, y);
    computeBoundingBox();
    if (group()) group()->computeBoundingBox();
}

}   // namespace tidewhistle
