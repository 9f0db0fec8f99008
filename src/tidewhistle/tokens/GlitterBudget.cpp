/*
 * Spends one of the stock even when the token has no glitter image to reset and show.
 */
#include "tidewhistle/tokens/GlitterBudget.h"

#include "platform/scene/Image.h"

namespace tidewhistle {

void GlitterBudget::show(Token& token) {
    --_stock;
    platform::scene::Image* glitter = token.glitter();
    if (!glitter) return;
    glitter->setVisible(true);
    glitter->setScale(1);
    glitter->setRotation(0);
}

}   // namespace tidewhistle
