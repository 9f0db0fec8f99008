/*
 * Checks the binary data library from source to zip. One test decodes the compiled entries of the
 * real sources and compares them with their JSON. The fixture builds a two-entry library in a
 * temporary tree, and verify() reads its manifest back with a given key, so the tests can tell the
 * build key from others. The last test covers which keys are usable at all.
 */
#include "AssetFixture.h"

#include "assetc/DataLibraryWriter.h"
#include "assetc/DataManifest.h"
#include "assetc/LibraryLayout.h"

#include "platform/codec/Amf3Decoder.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Blowfish.h"
#include "platform/codec/Sha256.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace assetc::test {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* KEY = "0123456789abcdef0123456789ABCDEF";

// Keeps object keys in file order, and equality of ordered_json depends on that order. A missing
// or malformed file throws from parse.
Json readJson(const std::filesystem::path& file) {
    return Json::parse(std::ifstream(file));
}

TEST(DataLibraryWriter, EveryDataSourceDecodesBackToItsJson) {
    const SourceTree tree(AssetFixture::realSources());
    const auto entries = DataLibraryWriter::compileEntries(tree);
    // Without this an empty result would pass, since the loop would compare nothing.
    ASSERT_FALSE(entries.empty());
    for (const auto& entry : entries) {
        std::string error;
        const auto decoded = platform::codec::Amf3Decoder::decode(entry.bytes, &error);
        ASSERT_TRUE(decoded) << entry.id << ": " << error;
        EXPECT_EQ(*decoded, readJson(tree.dataFile(entry.id))) << entry.id;
    }
}

// What the game does at start-up: decipher the manifest and compare every listed digest with its entry.
// Returns the ids it verified, or nullopt when the manifest does not verify.
std::optional<std::vector<std::string>> verify(const std::filesystem::path& zip, const std::string& key) {
    const auto text = AssetFixture::zipEntry(zip, LibraryLayout::customDataFile(LibraryLayout::MANIFEST_ENTRY));
    if (!text) return std::nullopt;
    const auto cipher = platform::codec::Base64::decode(std::string(text->begin(), text->end()));
    if (!cipher) return std::nullopt;
    const auto plain = platform::codec::Blowfish::decryptCbc(*cipher, key);
    pugi::xml_document manifest;
    // A wrong key can show up in two ways: decryption itself fails, or it yields bytes that do not
    // parse as XML.
    if (!plain || !manifest.load_buffer(plain->data(), plain->size())) return std::nullopt;
    std::vector<std::string> verified;
    for (const auto& entry : manifest.document_element().children("entry")) {
        const std::string id = entry.child_value("id");
        const auto bytes = AssetFixture::zipEntry(zip, LibraryLayout::customDataFile(id));
        // A missing digest reads as an empty string in pugixml, which no hex digest equals, so it
        // fails like a wrong one.
        if (!bytes || platform::codec::Sha256::hex(*bytes) != entry.child_value("digest")) return std::nullopt;
        verified.push_back(id);
    }
    return verified;
}

class DataLibraryFixture : public AssetFixture {
protected:
    void SetUp() override {
        write("data/dat06.json", R"({"game-states": {"state": [{"id": "A", "class-name": "B"}]}})");
        write("data/dat10.json", R"({"clips": {"clip": [{"id": "C", "fps": 12.5, "loop": 1, "pivot-x": -0.25}]}})");
        // Runs last because the writer reads the two sources from the folder.
        DataLibraryWriter::write(SourceTree(folder()), KEY, zip());
    }
    std::filesystem::path zip() const { return folder() / "out" / "library_data.zip"; }
};

TEST_F(DataLibraryFixture, ManifestListsEveryEntryAndVerifiesWithTheBuildKeyOnly) {
    const auto verified = verify(zip(), KEY);
    ASSERT_TRUE(verified);
    EXPECT_EQ(*verified, (std::vector<std::string>{"dat06", "dat10"}));

    // The first key differs from KEY in its last character only, the second is its first 16
    // characters.
    for (const std::string other : {"0123456789abcdef0123456789ABCDEe", "0123456789abcdef"})
        EXPECT_FALSE(verify(zip(), other)) << other;
}

TEST_F(DataLibraryFixture, AnEntryThatIsNotAnObjectIsReportedWithItsFile) {
    write("data/dat11.json", "[1, 2]");
    expectFault([&] { DataLibraryWriter::compileEntries(SourceTree(folder())); }, {"dat11.json", "one object"});
}

TEST(DataManifest, KeyMustBeThirtyTwoPrintableCharacters) {
    struct Case {
        std::string key;
        bool usable;
    };
    // The last two cases are 32 bytes long, so only their characters can rule them out: a tab, and
    // a two-byte UTF-8 letter after 30 plain ones.
    for (const auto& c : {Case{KEY, true}, Case{std::string(32, '~'), true}, Case{std::string(31, 'a'), false},
                          Case{std::string(33, 'a'), false}, Case{std::string(31, 'a') + "\t", false},
                          Case{std::string(30, 'a') + "\xc3\xa9", false}})
        EXPECT_EQ(DataManifest::keyProblem(c.key).empty(), c.usable) << c.key;
}

}   // namespace
}   // namespace assetc::test
