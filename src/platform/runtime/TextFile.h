#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::runtime {

// Reads a small text file that the user names (an input script, a services file, a settings file) whole, and
// refuses at once what cannot be one: a directory, a device such as /dev/zero, or more than MAXIMUM_SIZE bytes.
// Regular files and pipes are read.
class TextFile {
public:
    TextFile() = delete;

    static constexpr std::size_t MAXIMUM_SIZE = std::size_t{16} << 20;

    // The file's text; nothing after one line "FILE: cannot read the <what>: <reason>" on stderr.
    static std::optional<std::string> read(const std::filesystem::path& file, std::string_view what);
    // The same without a line on stderr: the reason ("it is a directory", the system's reason) goes to `reason`.
    static std::optional<std::string> readSilently(const std::filesystem::path& file, std::string& reason);
};

}   // namespace platform::runtime
