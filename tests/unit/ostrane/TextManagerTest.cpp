/*
 * Checks the lookup of texts by key, the messages for bad text files and the rule for names inside
 * an asset folder. The text tests write texts/en.json into a temporary folder, initialise the
 * manager on it for "en" and read the captured error output. A missing or unusable file makes init
 * fail, while one bad entry is reported and the rest still loads.
 */
#include "ostrane/TextManager.h"
#include "platform/runtime/Singletons.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

using ostrane::AssetFolder;
using ostrane::TextManager;
using testsupport::TemporaryDirectory;

namespace {

class TextManagerTest : public testing::Test {
protected:
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }
    TemporaryDirectory folder;
};

}   // namespace

TEST_F(TextManagerTest, GivesTheTextOfAKeyAndTheKeyItselfWhenMissingReportedOnce) {
    folder.write("texts/en.json", R"({"billing.t0001": "Buy %s gold?", "menu.t0002": "Play"})");
    auto& texts = TextManager::instance();
    ASSERT_TRUE(texts.init(AssetFolder(folder.path()), "en"));
    EXPECT_EQ(texts.getText("billing.t0001"), "Buy %s gold?");
    EXPECT_EQ(texts.getText("menu.t0002"), "Play");

    testing::internal::CaptureStderr();
    EXPECT_EQ(texts.getText("shop.t0009"), "shop.t0009");
    // The second lookup gives the key again but adds no message, so a text asked for on every
    // frame would not flood the output.
    EXPECT_EQ(texts.getText("shop.t0009"), "shop.t0009");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("'shop.t0009'"), std::string::npos);
    EXPECT_EQ(err.find("shop.t0009"), err.rfind("shop.t0009")) << "reported once: " << err;
}

TEST_F(TextManagerTest, BadTextFilesAreReportedByName) {
    struct Case {
        const char* content;
        bool loads;
        const char* message;
    };
    // A null content means that no file is written at all. In the last case only the entry "a" is
    // bad, so init still succeeds.
    for (auto c :
         {Case{nullptr, false, "cannot open"}, Case{"{not json", false, "not a JSON object"},
          Case{"[1, 2]", false, "not a JSON object"}, Case{R"({"a": 3, "b": "B"})", true, "'a' is not a text"}}) {
        // Each case has a folder of its own, so the first one really finds no file; the manager is
        // the same one, initialised again.
        TemporaryDirectory texts;
        if (c.content != nullptr) texts.write("texts/en.json", c.content);
        testing::internal::CaptureStderr();
        EXPECT_EQ(TextManager::instance().init(AssetFolder(texts.path()), "en"), c.loads);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_NE(err.find("en.json"), std::string::npos) << err;
    }
}

TEST(AssetFolder, AcceptsOnlyNamesInsideTheFolder) {
    struct Case {
        const char* name;
        bool contained;
    };
    // Names are judged by their form, not by where they would lead: "./a", "a//b" and "dir/" stay
    // inside the folder but are refused like "../outside.zip", so only plain relative paths with
    // forward slashes pass.
    for (auto c :
         {Case{"libraries/library_data.zip", true}, Case{"a", true}, Case{"", false}, Case{"/etc/passwd", false},
          Case{"../outside.zip", false}, Case{"libraries/../../x", false}, Case{"./a", false}, Case{"a//b", false},
          Case{"a\\b", false}, Case{"C:/x", false}, Case{"dir/", false}}) {
        EXPECT_EQ(AssetFolder::isContainedName(c.name), c.contained) << c.name;
    }
}
