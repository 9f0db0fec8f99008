#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::runtime {

// Device-local files in one directory (the data dir): whole-file reads, and writes that replace a file
// atomically (temporary file, fsync, rename), so a failed write keeps the previous file. Names are plain file
// names; anything that could leave the directory is refused.
class FileStore {
public:
    explicit FileStore(std::filesystem::path directory);

    // The file's text; nothing when it does not exist (silently) or cannot be read (reported on stderr).
    std::optional<std::string> read(std::string_view name) const;
    // True only when the system says there is no such file (a read that gives nothing may also have failed).
    bool isMissing(std::string_view name) const;
    // False, reported on stderr, when the name is refused or the file could not be replaced.
    bool write(std::string_view name, std::string_view text) const;

    static bool isValidName(std::string_view name);
    const std::filesystem::path& directory() const { return _directory; }

private:
    bool checkName(std::string_view name) const;
    bool replace(const std::filesystem::path& target, std::string_view text) const;

    std::filesystem::path _directory;
};

}   // namespace platform::runtime
