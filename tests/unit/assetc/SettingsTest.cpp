/*
 * Merges a base settings file with a private override file through Settings::load and checks which
 * rows win and how bad files are reported. SetUp() writes the base file before each test, and
 * load() writes the override beside it, so a test supplies only the override text. Failures are
 * matched by fragments of their message.
 */
#include "AssetFixture.h"

#include "assetc/Settings.h"

namespace assetc::test {
namespace {

class SettingsFixture : public AssetFixture {
protected:
    void SetUp() override {
        write("settings.xml", R"(<settings>
            <setting name="C_KEY" value="base-key"/>
            <setting name="APP_ID" store="GOOGLE_PLAY" value="base-google"/>
            <setting name="APP_ID" store="AMAZON" value="base-amazon"/>
        </settings>)");
    }
    Settings load(const std::string& overrides) {
        write("private.xml", overrides);
        return Settings::load(folder() / "settings.xml", folder() / "private.xml");
    }
};

TEST_F(SettingsFixture, OverrideReplacesOnlyTheRowsItLists) {
    const Settings settings =
        load(R"(<settings><setting name="APP_ID" store="AMAZON" value="private-amazon"/></settings>)");
    EXPECT_EQ(settings.required("C_KEY"), "base-key");
    EXPECT_EQ(settings.find("APP_ID", "GOOGLE_PLAY")->value, "base-google");
    EXPECT_EQ(settings.find("APP_ID", "AMAZON")->value, "private-amazon");
    // A replaced row also reports the file it came from, here the override's path.
    EXPECT_EQ(settings.find("APP_ID", "AMAZON")->file, (folder() / "private.xml").string());
    // Both APP_ID rows name a store, so a lookup without one finds nothing instead of picking
    // either.
    EXPECT_EQ(settings.find("APP_ID"), nullptr);
}

TEST_F(SettingsFixture, MalformedFilesAreReportedWithTheirName) {
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    for (const auto& c : {Case{"<settings><setting", {"private.xml", "not readable XML"}},
                          Case{"<options/>", {"private.xml", "settings", "root"}},
                          Case{R"(<settings><setting name="C_KEY"/></settings>)", {"private.xml", "a value"}}})
        expectFault([&] { load(c.text); }, c.expected);
}

}   // namespace
}   // namespace assetc::test
