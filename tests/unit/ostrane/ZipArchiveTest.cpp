#include "ostrane/ZipArchive.h"
#include "ostrane/AssetFolder.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <random>

using ostrane::ZipArchive;
using testsupport::TemporaryDirectory;

namespace {

std::string noise(std::size_t size) {
    std::mt19937 generator(3);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

std::optional<ZipArchive> openBytes(const std::string& zip) {
    ostrane::FileBytes bytes(static_cast<std::uint8_t*>(std::malloc(zip.size())));
    std::memcpy(bytes.get(), zip.data(), zip.size());
    return ZipArchive::open(std::move(bytes), zip.size(), "test.zip");
}

} // namespace

// Entries stored as they are come out in place, compressed ones inflated, whatever stands around them: a comment
// after the central directory, entries of either kind before them.
TEST(ZipArchive, ServesStoredEntriesInPlaceAndInflatesTheOthers) {
    struct Case { const char* entry; std::string content; bool inPlace; };
    const Case cases[] = {
        {"tiny.bin", "\x0a\x0b\x01", true},
        {"text.xml", std::string(3000, 'a') + "<font/>", false},
        {"empty.bin", "", true},
        {"sounds/noise.wav", noise(70000), true},
    };
    TemporaryDirectory folder;
    std::vector<std::pair<std::string, std::string>> entries;
    for (const Case& c : cases) entries.emplace_back(c.entry, c.content);
    const auto path = folder.writeZip("test.zip", entries);
    int error = 0;
    zip_t* edited = zip_open(path.string().c_str(), 0, &error);
    ASSERT_NE(edited, nullptr);
    for (const Case& c : cases) {
        const zip_int64_t index = zip_name_locate(edited, c.entry, 0);
        ASSERT_EQ(zip_set_file_compression(edited, static_cast<zip_uint64_t>(index),
                                           c.inPlace ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0), 0);
    }
    ASSERT_EQ(zip_set_archive_comment(edited, "a comment", 9), 0);
    ASSERT_EQ(zip_close(edited), 0);

    const auto archive = openBytes(*ostrane::AssetFolder(folder.path()).readText("test.zip"));
    ASSERT_TRUE(archive);
    for (const Case& c : cases) {
        const auto contents = archive->read(c.entry);
        ASSERT_TRUE(contents) << c.entry;
        const auto bytes = contents->bytes();
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.content) << c.entry;
        EXPECT_EQ(contents->inflated.empty(), c.inPlace) << c.entry;
    }
}

TEST(ZipArchive, AStoredEntryWhoseBytesChangedIsReportedAsDamaged) {
    const std::string content = noise(5000);
    TemporaryDirectory folder;
    const auto path = folder.writeZip("test.zip", {{"data.bin", content}, {"other.bin", "fine"}});
    int error = 0;
    zip_t* edited = zip_open(path.string().c_str(), 0, &error);
    ASSERT_NE(edited, nullptr);
    ASSERT_EQ(zip_set_file_compression(edited, 0, ZIP_CM_STORE, 0), 0);
    ASSERT_EQ(zip_close(edited), 0);
    std::string zip = *ostrane::AssetFolder(folder.path()).readText("test.zip");
    const auto at = zip.find(content.substr(1000, 64));
    ASSERT_NE(at, std::string::npos);
    zip[at] = static_cast<char>(zip[at] ^ 0x01);

    const auto archive = openBytes(zip);
    ASSERT_TRUE(archive);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(archive->read("data.bin"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("test.zip: entry 'data.bin' is damaged: its checksum does not match"), std::string::npos) << err;
    EXPECT_TRUE(archive->read("other.bin"));
}

// Room for an entry is made before it is inflated: a header that claims more than deflate can make of the entry's
// data, or more than any entry may hold, is refused instead of followed.
TEST(ZipArchive, AnEntryWhoseHeaderClaimsTooManyBytesIsRefused) {
    TemporaryDirectory folder;
    folder.writeZip("test.zip", {{"big.xml", std::string(5000, 'x')}, {"other.bin", "fine"}});
    std::string zip = *ostrane::AssetFolder(folder.path()).readText("test.zip");
    const auto setSize = [&zip](std::size_t at) { std::memcpy(&zip[at], "\xff\xff\xff\x7f", 4); };
    setSize(22);                              // the first local header's uncompressed size
    setSize(zip.find("PK\x01\x02") + 24);    // and its central directory record's
    const auto archive = openBytes(zip);
    ASSERT_TRUE(archive);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(archive->read("big.xml"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("entry 'big.xml' is damaged: its header claims 2147483647 bytes"), std::string::npos) << err;
    EXPECT_TRUE(archive->read("other.bin"));
}
