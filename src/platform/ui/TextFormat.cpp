/*
 * Hands the format's font name, size and colour to a text field.
 */
#include "platform/ui/TextFormat.h"

#include "platform/scene/TextField.h"

namespace platform::ui {

void TextFormat::applyTo(scene::TextField& field) const {
    field.setFontName(font);
    field.setFontSize(size);
    field.setColor(color);
}

}   // namespace platform::ui
