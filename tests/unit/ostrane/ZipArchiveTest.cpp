/*
 * Checks ZipArchive over zips held in memory: stored entries come out without inflating, deflated
 * ones are inflated, damaged ones are refused. Each test writes a zip to a temporary folder,
 * reopens it with libzip to set compression methods, reads the file back as a string and opens a
 * copy of those bytes. The libzip handle has to be closed before the file is read back, because
 * zip_close is what writes the changes.
 */
#include "ostrane/ZipArchive.h"
#include "ostrane/AssetFolder.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

using ostrane::ZipArchive;
using testsupport::TemporaryDirectory;

namespace {

// The constant seed gives the same bytes on each run. Random bytes also let the damage test find a
// 64-byte slice of its data that will not turn up elsewhere in the zip by chance.
std::string noise(std::size_t size) {
    std::mt19937 generator(3);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

std::optional<ZipArchive> openBytes(const std::string& zip) {
    // The bytes are copied into a malloc block that is then moved into the archive, so the archive
    // does not depend on the caller's string, which in the first test is a temporary.
    ostrane::FileBytes bytes(static_cast<std::uint8_t*>(std::malloc(zip.size())));
    std::copy(zip.begin(), zip.end(), bytes.get());
    return ZipArchive::open(std::move(bytes), zip.size(), "test.zip");
}

}   // namespace

// Entries stored as they are come out in place, compressed ones inflated, whatever stands around them: a comment
// after the central directory, entries of either kind before them.
TEST(ZipArchive, ServesStoredEntriesInPlaceAndInflatesTheOthers) {
    struct Case {
        const char* entry;
        std::string content;
        // Chooses the method set through libzip and is also the expected answer to whether the
        // inflated buffer stays empty.
        bool inPlace;
    };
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
        // A name that is not found gives -1, which the cast turns into an index far past the last
        // entry, so the call fails and the assert stops the test.
        ASSERT_EQ(zip_set_file_compression(edited, static_cast<zip_uint64_t>(index),
                                           c.inPlace ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0),
                  0);
    }
    // The 9 is the length of the text. With a comment there, the end record no longer closes the
    // file, so a reader has to search for it.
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

// A damaged entry is refused with its reason and the others still read. Room for an entry is made before it is
// inflated, so a header that claims more than deflate can make of the entry's data is refused, not followed.
TEST(ZipArchive, ADamagedEntryIsRefusedWithItsReasonAndTheOthersStillRead) {
    struct Case {
        const char* label;
        std::string content;
        int method;
        // Runs on the finished bytes, after libzip has closed the file, so no checksum or size is
        // brought up to date with the change.
        std::function<void(std::string& zip)> damage;
        const char* message;
    };
    const std::string data = noise(5000);
    const auto claimTooMuch = [](std::string& zip) {
        // In the zip format the uncompressed size stands at byte 22 of a local header and byte 24
        // of a central record. As data.bin is the first entry, its local header starts at 0 and
        // the first central signature found is its own. The little-endian bytes ff ff ff 7f read
        // as 2147483647, the number in the expected message.
        for (std::size_t at : {std::size_t{22}, zip.find("PK\x01\x02") + 24})   // local header and central record
            std::memcpy(&zip[at], "\xff\xff\xff\x7f", 4);
    };
    // The first case can find its slice only because the entry is stored: the raw data stands in
    // the zip. One flipped bit leaves the sizes right, so only the checksum can tell.
    const Case cases[] = {
        {"a changed byte in place", data, ZIP_CM_STORE,
         [&data](std::string& zip) { zip[zip.find(data.substr(1000, 64))] ^= 0x01; },
         "test.zip: entry 'data.bin' is damaged: its checksum does not match"},
        {"a size past deflate's reach", std::string(5000, 'x'), ZIP_CM_DEFLATE, claimTooMuch,
         "test.zip: entry 'data.bin' is damaged: its header claims 2147483647 bytes"},
    };
    for (const Case& c : cases) {
        TemporaryDirectory folder;
        const auto path = folder.writeZip("test.zip", {{"data.bin", c.content}, {"other.bin", "fine"}});
        int error = 0;
        zip_t* edited = zip_open(path.string().c_str(), 0, &error);
        ASSERT_NE(edited, nullptr);
        // Index 0 is data.bin, the first entry written; other.bin is left with the method it had.
        ASSERT_EQ(zip_set_file_compression(edited, 0, c.method, 0), 0);
        ASSERT_EQ(zip_close(edited), 0);
        std::string zip = *ostrane::AssetFolder(folder.path()).readText("test.zip");
        c.damage(zip);

        const auto archive = openBytes(zip);
        // Damage to one entry must not stop the archive from opening; the refusal comes when that
        // entry is read.
        ASSERT_TRUE(archive) << c.label;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(archive->read("data.bin")) << c.label;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << c.label << ": " << err;
        EXPECT_TRUE(archive->read("other.bin")) << c.label;
    }
}
