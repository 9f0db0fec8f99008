/*
 * Generates the text of a C++ source that embeds the splash art. Each SVG is drawn at scale 1,
 * encoded as PNG and written as a byte array; a table of names and arrays and a lookup function
 * follow. The order of the output is that of the sorted splashArt() list.
 */
#include "assetc/SplashEmbedder.h"

#include "assetc/PngEncoder.h"
#include "assetc/SvgRasterizer.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace assetc {

namespace {

// "logo" becomes BITMAP_LOGO. The stem goes into an identifier unchecked, so file names must
// consist of letters, digits and underscores, and must differ in more than case.
std::string arrayName(const std::string& bitmap) {
    std::string name = "BITMAP_";
    for (char c : bitmap) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void writeBytes(std::ostringstream& out, const std::vector<std::uint8_t>& bytes) {
    char hex[8];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(hex, sizeof hex, "0x%02x,", bytes[i]);
        // Sixteen bytes go on a line: indices 0, 16, 32 and so on start a new one.
        out << (i % 16 == 0 ? "\n    " : " ") << hex;
    }
}

}   // namespace

std::string SplashEmbedder::source(const SourceTree& tree) {
    std::ostringstream out;
    out << "// Written by the asset compiler from assets/splash/*.svg.\n"
        << "#include \"SplashBitmaps.h\"\n\n"
        << "namespace tidewhistle {\n\nnamespace {\n";
    // Kept for the table, which can only be written once all the arrays it refers to are declared.
    std::vector<std::string> names;
    for (const auto& svg : tree.splashArt()) {
        const std::string name = svg.stem().string();
        names.push_back(name);
        out << "\nconst unsigned char " << arrayName(name) << "[] = {";
        writeBytes(out, PngEncoder::encode(SvgRasterizer::rasterize(svg, 1.0)));
        out << "\n};\n";
    }
    out << "\nstruct NamedBitmap {\n    std::string_view name;\n    EmbeddedBitmap bitmap;\n};\n\n"
        << "const NamedBitmap BITMAPS[] = {\n";
    for (const auto& name : names)
        out << "    {\"" << name << "\", {" << arrayName(name) << ", sizeof " << arrayName(name) << "}},\n";
    out << "};\n\n} // namespace\n\n"
        << "EmbeddedBitmap splashBitmap(std::string_view name) {\n"
        << "    for (const auto& bitmap : BITMAPS)\n"
        << "        if (bitmap.name == name)\n"
        << "            return bitmap.bitmap;\n"
        << "    return {nullptr, 0};\n}\n\n} // namespace tidewhistle\n";
    return out.str();
}

}   // namespace assetc
