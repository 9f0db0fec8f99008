/*
 * Checks text layout through the bounds a text field reports, and the reading of bitmap font
 * descriptors. The layout tests use a monospace font registered under a shared name for the length
 * of each test, so expected sizes are plain multiples of 10 and 20. Fields look their font up by
 * name, which lets a test replace or remove it under a living field. Failures are observed as
 * empty bounds or a null font together with text captured from stderr.
 */
#include "SceneFixtures.h"

#include "platform/scene/TextField.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::scene;

namespace {

// Every glyph of the test font is 10 wide and 20 high, advancing 10; lines are 20 high.
struct TextFixture : ::testing::Test {
    // Owns the texture the registered font was built on, so it has to live as long as that font is
    // in use.
    std::unique_ptr<ConcreteTexture> page = scene_fixtures::registerMonospaceFont("Mono");
    // The body runs before the members are destroyed, so the font is unregistered while its page
    // still exists. One test has already removed the name by then, so unregistering an absent name
    // has to be harmless.
    ~TextFixture() override { FontRegistry::instance().unregisterFont("Mono"); }
};

// Compares each component within 1e-9, since positions come out of floating-point arithmetic; the
// label tells which table row failed.
void expectRect(const Rectangle& actual, const Rectangle& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-9) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-9) << label;
}

}   // namespace

TEST_F(TextFixture, MeasuresAlignedAndWrappedText) {
    struct Case {
        std::string label;
        // A size of 0 selects the font's own size, 20 here, so 40 doubles every glyph.
        double width, height, size;
        std::string text;
        HAlign h;
        VAlign v;
        Rectangle bounds;
    };
    // Centring "abc" in 200 x 100 gives x = (200 - 30) / 2 = 85 and y = (100 - 20) / 2 = 40. At
    // width 75, "ab cd efg" would need 90, so it breaks after "cd", and the trailing space is not
    // counted: 50 wide. An empty line between newlines still takes its 20 of height. When nothing
    // is laid out the rectangle is all zero, even with centred alignment.
    const Case cases[] = {
        {"left top", 200, 100, 0, "abc", HAlign::LEFT, VAlign::TOP, {0, 0, 30, 20}},
        {"centred", 200, 100, 0, "abc", HAlign::CENTER, VAlign::CENTER, {85, 40, 30, 20}},
        {"right bottom", 200, 100, 0, "abc", HAlign::RIGHT, VAlign::BOTTOM, {170, 80, 30, 20}},
        {"double size", 200, 100, 40, "abc", HAlign::LEFT, VAlign::TOP, {0, 0, 60, 40}},
        {"wraps after the last space", 75, 100, 0, "ab cd efg", HAlign::LEFT, VAlign::TOP, {0, 0, 50, 40}},
        {"breaks a word longer than the line", 35, 100, 0, "abcdefg", HAlign::LEFT, VAlign::TOP, {0, 0, 30, 60}},
        {"newlines", 200, 100, 0, "ab\n\nc", HAlign::LEFT, VAlign::TOP, {0, 0, 20, 60}},
        {"lines past the height are dropped", 35, 50, 0, "abcdefg", HAlign::LEFT, VAlign::TOP, {0, 0, 30, 40}},
        {"not even one line fits", 200, 10, 0, "abc", HAlign::LEFT, VAlign::TOP, {0, 0, 0, 0}},
        {"empty", 200, 100, 0, "", HAlign::CENTER, VAlign::CENTER, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TextField field(c.width, c.height, c.text, "Mono", c.size, 0xFFFFFF);
        field.setHAlign(c.h);
        field.setVAlign(c.v);
        expectRect(field.textBounds(), c.bounds, c.label);
    }
}

TEST_F(TextFixture, CentresEachWrappedLineOnItsOwn) {
    // The whole text would need 70 of the 60 available, so it wraps. The second line spans 20 to
    // 40, within the first line's 10 to 50, and the joint bounds are therefore those of the first
    // line, two lines high. The horizontal alignment is left at its default, which has to be
    // centred.
    TextField field(60, 100, "abcd ef", "Mono", 0, 0);
    field.setVAlign(VAlign::TOP);
    // "abcd" (40 wide) centres at 10, "ef" (20 wide) at 20.
    expectRect(field.textBounds(), {10, 0, 40, 40}, "two lines");
}

TEST_F(TextFixture, FollowsChangesAndAReplacedFont) {
    TextField field(200, 100, "ab", "Mono", 0, 0);
    field.setHAlign(HAlign::LEFT);
    field.setVAlign(VAlign::TOP);
    EXPECT_DOUBLE_EQ(field.textBounds().width, 20);
    field.setText("abcd");
    EXPECT_DOUBLE_EQ(field.textBounds().width, 40);
    // Registering the same name again replaces the font, and the field picks it up without being
    // touched: four glyphs of 15 make 60. The new page has to be held here while the font is in
    // use.
    auto widePage = scene_fixtures::registerMonospaceFont("Mono", 15);
    EXPECT_DOUBLE_EQ(field.textBounds().width, 60);
    field.setWidth(300);   // resizes the box, not the glyphs
    EXPECT_EQ(field.scaleX(), 1);
    EXPECT_DOUBLE_EQ(field.width(), 300);
    // Done here rather than left to the fixture, because `widePage` is destroyed at the end of
    // this body, before the fixture's destructor runs.
    FontRegistry::instance().unregisterFont("Mono");
    page.reset();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(field.textBounds().isEmpty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("\"Mono\" is not registered"), std::string::npos);
}

TEST(TextFieldFont, UnknownFontDrawsNothingAndIsReportedOnce) {
    TextField field(100, 50, "hello", "Nowhere", 0, 0);
    field.setName("title");
    testing::internal::CaptureStderr();
    field.textBounds();
    field.setText("again");
    // Measuring again after a text change forces a new layout, which must not repeat the report.
    field.textBounds();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("text field \"title\": font \"Nowhere\" is not registered"), std::string::npos) << err;
    // First and last occurrence coincide when the message appears once. They would also coincide
    // if it were absent, which the check above rules out.
    EXPECT_EQ(err.find("not registered"), err.rfind("not registered")) << err;
    EXPECT_TRUE(field.textBounds().isEmpty());
}

TEST(BitmapFontDescriptor, RejectsUnusableDescriptorsWithTheSourceName) {
    struct Case {
        std::string label, xml, message;
    };
    // The second descriptor lacks chars as well, but its report has to mention the line height.
    const Case cases[] = {
        {"not XML", "<font><info", "not valid XML"},
        {"no common line height", "<font><info face=\"A\" size=\"10\"/><chars/></font>", "lineHeight"},
        {"no chars", "<font><common lineHeight=\"12\"/><chars/></font>", "has no chars"},
    };
    auto page = Texture::empty(64, 64);
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(BitmapFont::fromXml(*page, c.xml, "fonts/a.fnt"), nullptr) << c.label;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("fonts/a.fnt"), std::string::npos) << c.label << ": " << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.label << ": " << err;
    }
}

TEST(BitmapFontDescriptor, ReadsMetricsKerningAndUtf8AtThePageScale) {
    // The negative size counts by its magnitude: 32 pixels at scale 2 give 16 points. The line
    // height becomes 40 / 2 = 20 and the kerning -4 / 2 = -2.
    const std::string xml =
        "<font><info face=\"Serif\" size=\"-32\"/><common lineHeight=\"40\" base=\"30\"/><chars>"
        "<char id=\"65\" x=\"0\" y=\"0\" width=\"20\" height=\"30\" xoffset=\"2\" yoffset=\"4\" xadvance=\"24\"/>"
        "<char id=\"233\" x=\"20\" y=\"0\" width=\"20\" height=\"30\" xoffset=\"0\" yoffset=\"0\" xadvance=\"20\"/>"
        "</chars><kernings><kerning first=\"65\" second=\"233\" amount=\"-4\"/></kernings></font>";
    auto page = Texture::empty(64, 64, 2);   // at scale 2, every descriptor pixel is half a point
    auto font = BitmapFont::fromXml(*page, xml, "serif.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name(), "Serif");
    EXPECT_DOUBLE_EQ(font->size(), 16);
    EXPECT_DOUBLE_EQ(font->lineHeight(), 20);
    EXPECT_DOUBLE_EQ(font->kerning(65, 233), -2);

    std::vector<BitmapFont::PlacedGlyph> placed;
    // The two bytes after the A are the UTF-8 form of code point 233, so three bytes must yield
    // two glyphs. Size 0 keeps the font's own size, and the first glyph then sits at its halved
    // offsets, 1 and 2.
    font->arrange("A\xC3\xA9", 100, 100, 0, HAlign::LEFT, VAlign::TOP, true, placed);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_DOUBLE_EQ(placed[0].x, 1);
    EXPECT_DOUBLE_EQ(placed[0].y, 2);
    EXPECT_DOUBLE_EQ(placed[1].x, 12 - 2);   // advance 12, kerning -2
}
