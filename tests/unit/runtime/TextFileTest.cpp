#include "platform/runtime/TextFile.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace platform::runtime {
namespace {

struct Read {
    std::optional<std::string> text;
    std::string err;
};

Read read(const std::filesystem::path& file) {
    ::testing::internal::CaptureStderr();
    auto text = TextFile::read(file, "input script");
    return {std::move(text), ::testing::internal::GetCapturedStderr()};
}

// A file of the size with nothing written in it, so that a large one costs no disk.
std::filesystem::path sized(const std::filesystem::path& file, std::size_t size) {
    std::ofstream(file).close();
    std::filesystem::resize_file(file, size);
    return file;
}

TEST(TextFile, ReadsARegularFileWhole) {
    testsupport::TemporaryDirectory directory;
    std::ofstream(directory / "run.txt") << "1 back\n2 tap 3 4\n";
    const Read got = read(directory / "run.txt");
    EXPECT_EQ(got.text, "1 back\n2 tap 3 4\n");
    EXPECT_TRUE(got.err.empty()) << got.err;
    EXPECT_EQ(read(sized(directory / "largest.txt", TextFile::MAXIMUM_SIZE)).text->size(), TextFile::MAXIMUM_SIZE);
}

// Each refusal is one line naming the file, what it was to be and why, and it comes at once: /dev/zero used to be
// read for ever and a directory read as an empty script.
TEST(TextFile, RefusesWhatIsNoSmallTextFileInOneLine) {
    testsupport::TemporaryDirectory directory;
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    for (const Case& c :
         {Case{directory / "missing.txt", "No such file or directory"}, Case{directory.path(), "it is a directory"},
          Case{"/dev/zero", "it is not a regular file"},
          Case{sized(directory / "large.txt", TextFile::MAXIMUM_SIZE + 1), "it is larger than 16 MiB"}}) {
        const Read got = read(c.file);
        EXPECT_FALSE(got.text) << c.file;
        EXPECT_EQ(got.err, c.file.string() + ": cannot read the input script: " + c.reason + "\n");
    }
}

TEST(TextFile, ReadsAPipeButNoMoreThanTheLimit) {
    testsupport::TemporaryDirectory directory;
    const auto pipe = directory / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // One byte past the limit is all the reader takes, so the writer is never cut off mid-write.
    for (const std::size_t size : {std::size_t{12}, TextFile::MAXIMUM_SIZE + 1}) {
        std::thread writer([&] {
            std::ofstream out(pipe, std::ios::binary);
            out << std::string(size, 'x');
        });
        const Read got = read(pipe);
        writer.join();
        EXPECT_EQ(got.text.has_value(), size <= TextFile::MAXIMUM_SIZE) << size;
        EXPECT_EQ(got.err.find("larger than 16 MiB") != std::string::npos, !got.text) << got.err;
    }
}

}   // namespace
}   // namespace platform::runtime
