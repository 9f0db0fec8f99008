/*
 * Reads the font catalogue into one FontSpec per item of its "fonts" list, in the order of the
 * file. Errors are raised on the JSON node concerned.
 */
#include "assetc/FontSpec.h"

#include "assetc/JsonDocument.h"

namespace assetc {

namespace {

FontSpec::Colour parseColour(const JsonNode& node) {
    const std::string text = node.text();
    // The digits are checked here because stoi is more lenient: it would take "+f" as 15.
    if (text.size() != 7 || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        node.fail("expected a colour like #ffcc00");
    FontSpec::Colour colour{};
    // For "#ffcc00", i = 1 takes the two characters from position 3, "cc", giving 204; the whole
    // colour is 255, 204, 0.
    for (std::size_t i = 0; i < 3; ++i)
        colour[i] = static_cast<std::uint8_t>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16));
    return colour;
}

}   // namespace

std::vector<FontSpec> FontSpec::readCatalogue(const std::filesystem::path& catalogue) {
    const JsonDocument document(catalogue);
    std::vector<FontSpec> fonts;
    for (const auto& font : document.root().at("fonts").items()) {
        FontSpec spec;
        spec.name = font.text("name");
        spec.file = font.text("file");
        spec.size = font.positiveInteger("size");
        spec.outline = font.positiveInteger("outline");
        spec.atlas = font.text("atlas");
        spec.fill = parseColour(font.at("fill"));
        spec.outlineColour = parseColour(font.at("outline-colour"));
        fonts.push_back(std::move(spec));
    }
    return fonts;
}

}   // namespace assetc
