#pragma once
#include "platform/scene/TextField.h"

namespace ostrane {

// The framework's text field: a bitmap-font box of text (width, height, text, font, size, colour, alignment,
// textBounds); cfg/windows.xml may give it a text by key.
class ExtTextField : public platform::scene::TextField {
public:
    using TextField::TextField;
};

}   // namespace ostrane
