/*
 * Checks the texts and sounds that the game's code lists against those the assets provide. Each
 * test changes the English texts or the declared sound, runs the texts check and then the
 * catalogue check over one shared index, and compares the collected errors.
 */
#include "AssetFixture.h"

#include "assetc/CatalogueCheck.h"

#include <array>

namespace assetc::test {
namespace {

using Text = tidewhistle::AssetCatalogue::Text;

// The second field gives the arguments the code passes, in order: s is a text, d a whole number, f
// a real, and an empty string means none. "sd" thus fits "%s sailed %d miles".
constexpr std::array TEXTS{Text{"menu.t0001", ""}, Text{"menu.t0002", "sd"}, Text{"menu.t0003", "f"}};
constexpr std::array<std::string_view, 1> SOUNDS{"click"};
// The doubled percent sign in menu.t0003 is a literal one and takes no argument, so that text
// still matches the single f.
constexpr const char* EN = R"({"menu.t0001": "Play", "menu.t0002": "%s sailed %d miles",
    "menu.t0003": "%.1f knots, 100%% wind"})";

class CatalogueCheckFixture : public AssetFixture {
protected:
    // The faults of the texts of en.json and the sounds declared, against the catalogue above.
    std::vector<std::string> faults(const std::string& en, const char* sound = "click") const {
        write("texts/en.json", en);
        AssetIndex index;
        Diagnostics diagnostics;
        const auto texts = TextsCheck::run(folder() / "texts/en.json", index, diagnostics);
        index.declare(NameKind::Sound, sound);
        CatalogueCheck::run({TEXTS, SOUNDS}, texts, "texts/en.json", index, diagnostics);
        // Comes after the texts and the sound are declared and before the errors are read, so that
        // names left without a declaration are among them.
        index.resolve(diagnostics);
        return diagnostics.errors();
    }
};

TEST_F(CatalogueCheckFixture, TextsWithTheCodesPlaceholdersAndListedSoundsPass) {
    EXPECT_EQ(faults(EN), std::vector<std::string>{});
    // Both %d and %i take a whole number, so swapping them is no mismatch.
    const std::string same = std::string(EN).replace(std::string(EN).find("%d"), 2, "%i");
    EXPECT_EQ(faults(same), std::vector<std::string>{});
}

TEST_F(CatalogueCheckFixture, EachMismatchNamesTheKeyAndWhatTheCodePasses) {
    struct Case {
        const char* from;
        const char* to;
        std::string expected;
    };
    // The first two rows change a type and the order of types. In the last, menu.t0001 becomes
    // menu.t0009, and only the missing text is a fault: the extra one, which the code does not
    // list, is not reported.
    const Case cases[] = {
        {"%d miles", "%.1f miles",
         "texts/en.json: menu.t0002: the game's code fills it with a text, then a whole number, but its placeholders "
         "take a text, then a real"},
        {"%s sailed %d", "%d sailed %s",
         "texts/en.json: menu.t0002: the game's code fills it with a text, then a whole number, but its placeholders "
         "take a whole number, then a text"},
        {"\"Play\"", "\"Play %s\"",
         "texts/en.json: menu.t0001: the game's code fills it with nothing, but its placeholders take a text"},
        {"100%% wind", "100% wind", "texts/en.json: menu.t0003: a '%' starts no placeholder the game can fill"},
        {"\"menu.t0001\"", "\"menu.t0009\"", "texts/en.json: menu.t0001: the game needs the text \"menu.t0001\""},
    };
    for (const auto& c : cases) {
        std::string en = EN;
        // The from text must occur in EN, otherwise find returns npos and replace throws.
        en.replace(en.find(c.from), std::string(c.from).size(), c.to);
        const auto found = faults(en);
        ASSERT_EQ(found.size(), 1u) << c.from << " -> " << c.to << "\n" << ::testing::PrintToString(found);
        // Searching backwards from position 0 tests for a prefix, so the message may go on after
        // the expected words.
        EXPECT_EQ(found[0].rfind(c.expected, 0), 0u) << found[0];
    }
}

// Declares clack while the catalogue lists click. The single fault is the missing click; the
// unlisted clack adds none.
TEST_F(CatalogueCheckFixture, AListedSoundMissingFromTheAudioConfigIsAFault) {
    const auto found = faults(EN, "clack");
    ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(found);
    EXPECT_NE(found[0].find("cfg/audio.xml: click: the game needs the sound \"click\""), std::string::npos) << found[0];
}

}   // namespace
}   // namespace assetc::test
