/*
 * Exercises FileStore on real temporary directories: whole files written and read back, the names
 * it accepts, and its failures. A write goes through a neighbour with ".tmp" added to the name, so
 * a write that fails leaves the old file as it was. Failures come back as false or as no value,
 * and the tests that provoke them capture stderr to check the reason given.
 */
#include "platform/runtime/FileStore.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace platform::runtime {
namespace {

// Reads past the store, so the check does not lean on FileStore::read. A file that cannot be
// opened gives an empty string.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FileStore, WritesAndReadsBackWholeFiles) {
    testsupport::TemporaryDirectory directory;
    FileStore store(directory / "data");   // made on the first write
    // The directory does not exist yet; reading from it gives no value.
    EXPECT_FALSE(store.read("AppMetadata.json"));
    // The length keeps the zero byte in the middle; without it the string would end after "a".
    std::string binary("a\0b\nc", 5);
    ASSERT_TRUE(store.write("AppMetadata.json", "{\"uuid\":\"x\"}"));
    ASSERT_TRUE(store.write("blob", binary));
    // Replaces a longer text with a shorter one, so any remains of the old content would show in
    // the read below.
    ASSERT_TRUE(store.write("AppMetadata.json", "{}"));
    EXPECT_EQ(store.read("AppMetadata.json"), "{}");
    EXPECT_EQ(store.read("blob"), binary);
    ASSERT_TRUE(store.write("empty", ""));
    // An empty file is a value of its own, unlike a missing one, which gives none.
    EXPECT_EQ(store.read("empty"), "");
    // Four writes under three names leave three files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory / "data"), {}), 3) << "no temporary left";
}

TEST(FileStore, RefusesNamesThatLeaveTheDirectory) {
    struct Case {
        std::string name;
        bool valid;
    };
    // Dots are refused only when they are the whole name, "." or "..". The last name holds a zero
    // byte, where a C call would stop and see just "a".
    for (const auto& c : {Case{"savegame.json", true}, Case{".hidden", true}, Case{"a..b", true}, Case{"", false},
                          Case{".", false}, Case{"..", false}, Case{"../escape", false}, Case{"sub/file", false},
                          Case{"/etc/passwd", false}, Case{std::string("a\0b", 3), false}})
        EXPECT_EQ(FileStore::isValidName(c.name), c.valid) << c.name;

    testsupport::TemporaryDirectory directory;
    FileStore store(directory / "inner");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.write("../outside", "x"));
    EXPECT_FALSE(store.read("../outside"));
    auto err = ::testing::internal::GetCapturedStderr();
    // From "inner", the refused name would have led to this place.
    EXPECT_FALSE(std::filesystem::exists(directory / "outside"));
    EXPECT_NE(err.find("refused the file name '../outside'"), std::string::npos) << err;
}

TEST(FileStore, AFailedWriteKeepsTheOldFileAndSaysSo) {
    testsupport::TemporaryDirectory directory;
    FileStore store(directory.path());
    ASSERT_TRUE(store.write("save", "old"));
    // This makes the write of "save" fail at its first step, before the old file is touched.
    std::filesystem::create_directory(directory / "save.tmp");            // the temporary cannot be made
    // The write of "taken" gets further: its temporary can be made but cannot replace the
    // directory.
    std::filesystem::create_directories(directory / "taken" / "child");   // a directory stands where the file goes

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.write("save", "new"));
    EXPECT_FALSE(store.write("taken", "new"));
    auto err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(contents(directory / "save"), "old");
    EXPECT_TRUE(std::filesystem::is_directory(directory / "taken" / "child"));
    // The temporary made for "taken" has to be removed again after the failure.
    EXPECT_FALSE(std::filesystem::exists(directory / "taken.tmp"));
    EXPECT_NE(err.find((directory / "save").string()), std::string::npos) << err;
    EXPECT_NE(err.find((directory / "taken").string() + ": cannot write: Is a directory; it is kept as it was"),
              std::string::npos)
        << err;
}

TEST(FileStore, ADataDirThatCannotBeMadeIsReported) {
    testsupport::TemporaryDirectory directory;
    // No directory can be made below a plain file, whatever rights the test runs with.
    std::ofstream(directory / "plain") << "a file, not a directory";
    FileStore store(directory / "plain" / "data");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.write("save", "x"));
    EXPECT_FALSE(store.read("save"));
    auto err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot create"), std::string::npos) << err;
}

TEST(FileStore, AnUnreadableFileIsReportedAsMissing) {
    testsupport::TemporaryDirectory directory;
    // Linux lets a directory be opened for reading and fails only at the read itself, so checking
    // the open alone would not catch this.
    std::filesystem::create_directory(directory / "folder");
    FileStore store(directory.path());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.read("folder"));
    auto err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find((directory / "folder").string() + ": cannot read: Is a directory"), std::string::npos) << err;
}

}   // namespace
}   // namespace platform::runtime
