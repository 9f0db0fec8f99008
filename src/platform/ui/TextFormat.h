#pragma once
#include <cstdint>
#include <string>

namespace platform::scene {
class TextField;
}

namespace platform::ui {

// How a component draws a text: the registered bitmap font's name, the size (0: the font's own) and the
// colour. Alignment stays with the component that places the text.
struct TextFormat {
    std::string font;
    double size = 0;
    std::uint32_t color = 0x000000;

    void applyTo(scene::TextField& field) const;

    bool operator==(const TextFormat&) const = default;
};

}   // namespace platform::ui
