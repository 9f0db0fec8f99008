/*
 * Checks that atlas descriptors become named textures with the right regions, trim frames and
 * scale, and that unusable input is reported on stderr. Blank textures stand behind the atlases,
 * because names, sizes and texture coordinates are compared and not pixels. An atlas takes over
 * the texture it is given, so a test that needs to recognise a page later keeps a raw pointer to
 * its root. The last test covers loading a single PNG at a scale.
 */
#include "SceneFixtures.h"

#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/Image.h"
#include "platform/scene/TextureAtlas.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::scene;

namespace {

// Entries are deliberately out of name order, and "coins" shares the start "coin" but not "coin_".
// The parrot is trimmed: a 30 x 16 region standing for a 40 x 20 picture.
const char* ATLAS_XML = R"(<TextureAtlas imagePath="atlas2.png">
  <SubTexture name="coin_2" x="40" y="0" width="20" height="20"/>
  <SubTexture name="coin_10" x="60" y="0" width="20" height="20"/>
  <SubTexture name="coin_1" x="20" y="0" width="20" height="20"/>
  <SubTexture name="coins" x="0" y="40" width="10" height="10"/>
  <SubTexture name="parrot" x="0" y="20" width="30" height="16" frameX="-4" frameY="-2" frameWidth="40" frameHeight="20"/>
</TextureAtlas>)";

// Dividing the size by the scale keeps the page at 128 x 64 pixels: at 0.5 it is 256 x 128 points.
// The same descriptor, written in pixels, therefore fits at either scale.
std::unique_ptr<TextureAtlas> makeAtlas(double scale) {
    return TextureAtlas::fromXml(Texture::empty(128 / scale, 64 / scale, scale), ATLAS_XML, "atlas2.xml");
}

}   // namespace

TEST(TextureAtlas, FindsTexturesByNameAndByPrefixInNameOrder) {
    auto atlas = makeAtlas(1);
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(atlas->getTexture("coins"), nullptr);
    // A lookup by name needs the full name; four entries start with "coin", but none is called
    // that.
    EXPECT_EQ(atlas->getTexture("coin"), nullptr);
    // The order is that of plain strings, not numbers: "coin_10" comes before "coin_2" because '1'
    // sorts before '2'.
    EXPECT_EQ(atlas->getNames("coin_"), (std::vector<std::string>{"coin_1", "coin_10", "coin_2"}));
    const auto textures = atlas->getTextures("coin_");
    ASSERT_EQ(textures.size(), 3u);
    EXPECT_EQ(textures[0], atlas->getTexture("coin_1"));
    EXPECT_EQ(atlas->getNames().size(), 5u);
    EXPECT_TRUE(atlas->getTextures("zebra").empty());
}

TEST(TextureAtlas, RegionsAndFramesAreTakenAtTheTextureScale) {
    struct Case {
        double scale;
        double width, height, regionWidth;
        Rectangle uv;
    };
    // Sizes in points are pixels divided by the scale, so at 0.5 the frame is 40 / 0.5 = 80 wide
    // and the region 30 / 0.5 = 60. Texture coordinates are fractions of the page and stay the
    // same.
    for (const Case& c : {Case{1, 40, 20, 30, {0, 20.0 / 64, 30.0 / 128, 16.0 / 64}},
                          Case{0.5, 80, 40, 60, {0, 20.0 / 64, 30.0 / 128, 16.0 / 64}}}) {
        auto atlas = makeAtlas(c.scale);
        Texture* parrot = atlas->getTexture("parrot");
        ASSERT_NE(parrot, nullptr);
        EXPECT_DOUBLE_EQ(parrot->width(), c.width) << c.scale;
        EXPECT_DOUBLE_EQ(parrot->height(), c.height) << c.scale;
        EXPECT_DOUBLE_EQ(parrot->regionWidth(), c.regionWidth) << c.scale;
        // Counted in pixels and taken from the frame, not the region, so the scale does not change
        // it.
        EXPECT_DOUBLE_EQ(parrot->nativeWidth(), 40) << c.scale;
        EXPECT_EQ(parrot->rootUv(), c.uv) << c.scale;

        // A trimmed image keeps the untrimmed size and draws its pixels at the trim offset.
        Image image(parrot);
        EXPECT_DOUBLE_EQ(image.width(), c.width) << c.scale;
    }
}

TEST(TextureAtlas, ReportsBadDescriptorsAndSkipsBadEntries) {
    struct Case {
        std::string label, xml, message;
        // Tells the two kinds of failure apart: a broken document yields no atlas at all, while a
        // bad entry is skipped and the atlas is still returned.
        bool usable;
    };
    // Entry messages carry the entry's index and its name, which is empty for a nameless one. In
    // the last case the region would end at 120 + 20 = 140, past the 128 pixels of the page.
    const Case cases[] = {
        {"not XML", "<TextureAtlas", "not valid XML", false},
        {"wrong root", "<Atlas/>", "no TextureAtlas element", false},
        {"nameless entry", R"(<TextureAtlas><SubTexture x="0" y="0" width="1" height="1"/></TextureAtlas>)",
         "SubTexture 0 (\"\"): no name", true},
        {"missing size", R"(<TextureAtlas><SubTexture name="a" x="0" y="0"/></TextureAtlas>)",
         "SubTexture 0 (\"a\"): missing", true},
        {"outside the texture",
         R"(<TextureAtlas><SubTexture name="a" x="120" y="0" width="20" height="1"/></TextureAtlas>)",
         "outside the atlas texture", true},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        auto atlas = TextureAtlas::fromXml(Texture::empty(128, 64), c.xml, "graphics/atlas3.xml");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(atlas != nullptr, c.usable) << c.label;
        // Each usable descriptor holds a single entry, the bad one, so skipping it leaves no
        // names.
        if (atlas) {
            EXPECT_TRUE(atlas->getNames().empty()) << c.label;
        }
        EXPECT_NE(err.find("graphics/atlas3.xml"), std::string::npos) << c.label << ": " << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.label << ": " << err;
    }
}

TEST(TextureAtlas, PagesAddedToOneAtlasAreFoundTogetherEachOnItsOwnTexture) {
    auto first = Texture::empty(64, 32);
    auto second = Texture::empty(32, 32);
    // Taken before the pages are moved into the atlas, since `first` and `second` are null
    // afterwards.
    const ConcreteTexture* firstRoot = first->root();
    const ConcreteTexture* secondRoot = second->root();
    TextureAtlas atlas;
    ASSERT_TRUE(atlas.addPage(std::move(first), R"(<TextureAtlas imagePath="atlas2.png">
        <SubTexture name="coin_1" x="0" y="0" width="20" height="20"/>
        <SubTexture name="coin_3" x="20" y="0" width="20" height="20"/></TextureAtlas>)",
                              "atlas2.xml"));
    // Captured and dropped so that the expected failure does not clutter the test output. The
    // rejected page must leave the atlas as it was, which the page count of 2 confirms below.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(atlas.addPage(Texture::empty(8, 8), "<Atlas/>", "atlas2.2.xml"));
    testing::internal::GetCapturedStderr();
    // The second page's region lies outside the first page, so it is only valid against its own texture.
    ASSERT_TRUE(atlas.addPage(std::move(second), R"(<TextureAtlas imagePath="atlas2.1.png">
        <SubTexture name="coin_2" x="0" y="0" width="30" height="30" frameX="-1" frameY="-1" frameWidth="32"
                    frameHeight="32"/></TextureAtlas>)",
                              "atlas2.1.xml"));

    EXPECT_EQ(atlas.pageCount(), 2u);
    // Names are sorted across pages: "coin_2" from the second page falls between the two of the
    // first.
    EXPECT_EQ(atlas.getNames("coin_"), (std::vector<std::string>{"coin_1", "coin_2", "coin_3"}));
    EXPECT_EQ(atlas.getTexture("coin_1")->root(), firstRoot);
    EXPECT_EQ(atlas.getTexture("coin_2")->root(), secondRoot);
    // Relative to its own 32 x 32 page; measured against the first page, 30 pixels across would be
    // 30 / 64.
    EXPECT_EQ(atlas.getTexture("coin_2")->rootUv(), (Rectangle{0, 0, 30.0 / 32, 30.0 / 32}));
    // The frame gives the width: 30 pixels of region plus a trimmed border of 1 on each side.
    EXPECT_DOUBLE_EQ(atlas.getTexture("coin_2")->width(), 32);
    EXPECT_EQ(atlas.getTexture("coin_3")->root(), firstRoot);
}

TEST(TextureFromPng, KnowsItsSizeFromTheHeaderAndRejectsOtherBytes) {
    auto texture = Texture::fromPngBytes(scene_fixtures::pngBytes(48, 24, {0xFF112233}), 0.5, "logo.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelWidth(), 48);
    // At scale 0.5 one pixel covers two points, so 48 x 24 pixels measure 96 x 48.
    EXPECT_DOUBLE_EQ(texture->width(), 96);
    EXPECT_DOUBLE_EQ(texture->height(), 48);

    testing::internal::CaptureStderr();
    // These six bytes are a GIF signature; the result is null and the report starts with the given
    // source name.
    EXPECT_EQ(Texture::fromPngBytes({'G', 'I', 'F', '8', '9', 'a'}, 1, "splash/back.png"), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("splash/back.png: not a PNG image"), std::string::npos) << err;
}
