/*
 * Compiles texture atlases and reads the written files back: the PNG page, the XML descriptor that
 * places the textures on it, and the font descriptors. The RealAtlases tests share one build of
 * the game's atlases, made before the first of them runs, and only read it. The AtlasFixture tests
 * write small SVG files into a folder of their own and compile them as atlas9. Both groups read
 * the descriptors through subTextures, which gives the textures by name.
 */
#include "AssetFixture.h"

#include "assetc/AtlasCompiler.h"
#include "assetc/FontSpec.h"
#include "assetc/LibraryLayout.h"

#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace assetc::test {
namespace {

struct Page {
    int width = 0;
    int height = 0;
};

// The first four numbers are the trimmed image on the page. The frame is the full picture before
// trimming, placed relative to the trimmed image, so frameX and frameY are zero or negative. Art
// of 100 by 60 whose visible part starts at 10, 20 has the frame -10, -20, 100, 60.
struct SubTexture {
    int x, y, width, height, frameX, frameY, frameWidth, frameHeight;
};

// A file that cannot be opened gives an empty vector and no error, so the caller has to notice it,
// as pageOf does when it finds no image in the bytes.
std::vector<std::uint8_t> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes the size from the image's header without decoding the pixels, which keeps the large pages
// cheap to check.
Page pageOf(const std::filesystem::path& png) {
    const auto bytes = readFile(png);
    Page page;
    int channels = 0;
    EXPECT_TRUE(
        stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &page.width, &page.height, &channels))
        << png;
    return page;
}

// An attribute that is absent reads as 0. A texture without its frame attributes would therefore
// have a frame of 0 by 0 and fail the frame check of the real atlases. When two nodes share a
// name, the later one replaces the earlier.
std::map<std::string, SubTexture> subTextures(const std::filesystem::path& xml) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(xml.c_str())) << xml;
    std::map<std::string, SubTexture> result;
    for (const auto& node : document.child("TextureAtlas").children("SubTexture"))
        result[node.attribute("name").value()] = {
            node.attribute("x").as_int(),          node.attribute("y").as_int(),
            node.attribute("width").as_int(),      node.attribute("height").as_int(),
            node.attribute("frameX").as_int(),     node.attribute("frameY").as_int(),
            node.attribute("frameWidth").as_int(), node.attribute("frameHeight").as_int()};
    return result;
}

// Edges that touch are no overlap: with a at x 0 and width 10, and b at x 10, the test 10 < 10
// fails. Textures packed side by side without a gap therefore pass.
bool overlap(const SubTexture& a, const SubTexture& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Builds every atlas of the real sources at both scales once for the whole suite.
class RealAtlases : public ::testing::Test {
protected:
    // The folder is held by a static pointer because it must outlive the single tests, for each of
    // which a new fixture object is made. Each scale gets a subfolder named after its variant, the
    // layout that file() relies on.
    static void SetUpTestSuite() {
        work = new AssetFixture::Folder();
        const SourceTree tree(AssetFixture::realSources());
        for (const auto& variant : LibraryLayout::GRAPHICS)
            for (const auto& atlas : tree.atlases())
                AtlasCompiler::compile(tree, atlas, variant, work->path() / variant.name);
    }
    // Deleting the object runs its destructor, which removes the built files from the disk.
    static void TearDownTestSuite() { delete work; }

    static std::filesystem::path file(std::string_view variant, const std::string& relative) {
        return work->path() / variant / relative;
    }

    static inline AssetFixture::Folder* work = nullptr;
};

TEST_F(RealAtlases, TexturesLieInsideTheirPageAndDoNotOverlap) {
    for (const auto& variant : LibraryLayout::GRAPHICS)
        for (const auto& atlas : SourceTree(AssetFixture::realSources()).atlases()) {
            // Both paths are asked for without a page number, so the image and the descriptor
            // belong to the same page. Mixing pages would compare rectangles with the wrong
            // bounds.
            const Page page = pageOf(file(variant.name, LibraryLayout::atlasImage(atlas)));
            const auto textures = subTextures(file(variant.name, LibraryLayout::atlasDescriptor(atlas)));
            ASSERT_FALSE(textures.empty()) << atlas;
            for (auto a = textures.begin(); a != textures.end(); ++a) {
                const auto& [name, t] = *a;
                EXPECT_TRUE(t.x >= 0 && t.y >= 0 && t.x + t.width <= page.width && t.y + t.height <= page.height)
                    << variant.name << " " << name;
                // Subtracting the negative offset gives the far edge of the trimmed image inside
                // its frame: a width of 40 with frameX -10 reaches 50, which fits a frame 100
                // wide.
                EXPECT_TRUE(t.frameX <= 0 && t.frameY <= 0 && t.width - t.frameX <= t.frameWidth &&
                            t.height - t.frameY <= t.frameHeight)
                    << variant.name << " " << name << ": the trimmed image leaves its frame";
                // Starting after a compares each pair once and keeps a texture from being compared
                // with itself.
                for (auto b = std::next(a); b != textures.end(); ++b)
                    EXPECT_FALSE(overlap(t, b->second)) << variant.name << " " << name << " / " << b->first;
            }
        }
}

// Font pages are packed anew at each scale, so only the drawn textures keep their proportions.
TEST_F(RealAtlases, LowAtlasHoldsTheSameTexturesAtHalfTheFrameSize) {
    const SourceTree tree(AssetFixture::realSources());
    std::set<std::string> fontPages;
    for (const auto& font : FontSpec::readCatalogue(tree.fontCatalogue())) fontPages.insert(font.pageName());
    for (const auto& atlas : tree.atlases()) {
        const auto med = subTextures(file("med", LibraryLayout::atlasDescriptor(atlas)));
        const auto low = subTextures(file("low", LibraryLayout::atlasDescriptor(atlas)));
        // Equal counts, together with the look-up of each med name in low below, prove that both
        // scales hold the same names.
        ASSERT_EQ(med.size(), low.size()) << atlas;
        for (const auto& [name, texture] : med) {
            ASSERT_TRUE(low.count(name)) << atlas << " low lacks " << name;
            if (fontPages.count(name)) continue;
            // The tolerance of 1 leaves room for rounding: a frame 101 wide halves to 50.5, and
            // both 50 and 51 pass.
            EXPECT_NEAR(low.at(name).frameWidth, texture.frameWidth / 2.0, 1) << name;
            EXPECT_NEAR(low.at(name).frameHeight, texture.frameHeight / 2.0, 1) << name;
        }
    }
}

TEST_F(RealAtlases, FontGlyphsLieInsideTheirPageAndThePageIsInTheAtlas) {
    for (const auto& font : FontSpec::readCatalogue(SourceTree(AssetFixture::realSources()).fontCatalogue()))
        for (const auto& variant : LibraryLayout::GRAPHICS) {
            pugi::xml_document descriptor;
            ASSERT_TRUE(descriptor.load_file(file(variant.name, LibraryLayout::fontDescriptor(font.name)).c_str()));
            const auto root = descriptor.child("font");
            const int width = root.child("common").attribute("scaleW").as_int();
            const int height = root.child("common").attribute("scaleH").as_int();
            // A font page missing from its atlas makes at() throw, which fails the test.
            const auto page =
                subTextures(file(variant.name, LibraryLayout::atlasDescriptor(font.atlas))).at(font.pageName());
            // Glyph positions are counted from the corner of the font's page, so its size in the
            // atlas must equal the size the font descriptor states. A trimmed page would shift the
            // glyphs.
            EXPECT_EQ(page.width, width) << font.name;
            EXPECT_EQ(page.height, height) << font.name;
            EXPECT_EQ(root.child("info").attribute("size").as_double(), font.size * variant.scale) << font.name;

            std::set<unsigned> codes;
            for (const auto& glyph : root.child("chars").children("char")) {
                codes.insert(glyph.attribute("id").as_uint());
                EXPECT_LE(glyph.attribute("x").as_int() + glyph.attribute("width").as_int(), width);
                EXPECT_LE(glyph.attribute("y").as_int() + glyph.attribute("height").as_int(), height);
            }
            for (unsigned code : {32u, 65u, 122u, 57u, 0xA0u, 0xE9u, 0xFFu})
                EXPECT_TRUE(codes.count(code)) << font.name << " lacks " << code;
            // The codes are kept in a set, so a glyph listed twice counts once and the total is of
            // distinct codes.
            EXPECT_EQ(codes.size(), 191u) << font.name;
            for (const auto& pair : root.child("kernings").children("kerning"))
                EXPECT_TRUE(codes.count(pair.attribute("first").as_uint()) &&
                            codes.count(pair.attribute("second").as_uint()));
            // The loop above also passes when there are no pairs at all, so the descriptor must
            // declare at least one.
            EXPECT_GT(root.child("kernings").attribute("count").as_int(), 0) << font.name;
        }
}

class AtlasFixture : public AssetFixture {
protected:
    // The scale only chooses the variant: 1 takes med and any other value takes low. The sources
    // must be written before the call, and the result lands in a subfolder named after the
    // variant.
    std::map<std::string, SubTexture> compile(double scale) {
        const std::string variant = scale == 1 ? "med" : "low";
        AtlasCompiler::compile(SourceTree(folder()), "atlas9", *LibraryLayout::graphicsVariant(variant),
                               folder() / variant);
        return subTextures(folder() / variant / LibraryLayout::atlasDescriptor("atlas9"));
    }
};

TEST_F(AtlasFixture, TrimsTransparentMarginsAndKeepsTheFullFrame) {
    write("art/atlas9/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="60">
        <rect x="10" y="20" width="40" height="30" fill="#ff0000"/></svg>)");
    struct Case {
        double scale;
        SubTexture expected;
    };
    // At half scale the whole expected row is halved, so the margin of 10, 20 becomes 5, 10. The
    // zeros given for x and y are not compared, since the place on the page is left to the
    // packing.
    for (const auto& c : {Case{1, {0, 0, 40, 30, -10, -20, 100, 60}}, Case{0.5, {0, 0, 20, 15, -5, -10, 50, 30}}}) {
        const auto dot = compile(c.scale).at("dot");
        EXPECT_EQ(dot.width, c.expected.width) << c.scale;
        EXPECT_EQ(dot.height, c.expected.height) << c.scale;
        EXPECT_EQ(dot.frameX, c.expected.frameX) << c.scale;
        EXPECT_EQ(dot.frameY, c.expected.frameY) << c.scale;
        EXPECT_EQ(dot.frameWidth, c.expected.frameWidth) << c.scale;
        EXPECT_EQ(dot.frameHeight, c.expected.frameHeight) << c.scale;
    }
}

// The stale pages 1 and 2 are written before the build, whose single small texture needs only the
// first page. That page must exist afterwards, while the image and the descriptor of both old ones
// must be gone.
TEST_F(AtlasFixture, PagesLeftByAnEarlierLargerBuildAreRemoved) {
    write("art/atlas9/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
        <rect width="10" height="10" fill="#ff0000"/></svg>)");
    for (const std::size_t page : {1, 2}) {
        write("med/" + LibraryLayout::atlasImage("atlas9", page), "old page");
        write("med/" + LibraryLayout::atlasDescriptor("atlas9", page), "<TextureAtlas/>");
    }
    EXPECT_EQ(compile(1).size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(folder() / "med" / LibraryLayout::atlasImage("atlas9")));
    for (const std::size_t page : {1, 2}) {
        EXPECT_FALSE(std::filesystem::exists(folder() / "med" / LibraryLayout::atlasImage("atlas9", page))) << page;
        EXPECT_FALSE(std::filesystem::exists(folder() / "med" / LibraryLayout::atlasDescriptor("atlas9", page)))
            << page;
    }
}

TEST_F(AtlasFixture, ArtTooLargeForAPageIsReportedWithTheAtlasAndTheTexture) {
    write("art/atlas9/sail.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="5000" height="10">
        <rect width="5000" height="10" fill="#ffffff"/></svg>)");
    // The compile has to throw an AssetError for expectFault to read its message; an exception of
    // another type passes through it and fails the test.
    expectFault([&] { compile(1); }, {"atlas9", "sail", "larger than a page"});
}

// The SVG ends inside its opening tag, so it cannot be parsed as XML.
TEST_F(AtlasFixture, UnreadableSvgIsReportedWithItsFile) {
    write("art/atlas9/broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\"");
    expectFault([&] { compile(1); }, {"broken.svg"});
}

}   // namespace
}   // namespace assetc::test
