#pragma once
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace testsupport {

// A fresh directory under the system's temporary directory for one test, removed with everything in it when the
// test ends; writes plain files and zip archives (made with libzip) below it.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(std::string_view prefix = "tw-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a directory like " + pattern);
        _path = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

    // Writes the file at the relative name, making its folders; returns its path.
    std::filesystem::path write(const std::filesystem::path& name, std::string_view content) const {
        auto file = _path / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    // A zip archive at the relative name holding the given entries (entry name, content); returns its path.
    std::filesystem::path writeZip(const std::filesystem::path& name,
                                   const std::vector<std::pair<std::string, std::string>>& entries) const {
        auto file = _path / name;
        std::filesystem::create_directories(file.parent_path());
        int error = 0;
        zip_t* archive = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (archive == nullptr) throw std::runtime_error("zip_open failed for " + file.string());
        for (const auto& [entry, content] : entries) {
            zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
            if (source == nullptr || zip_file_add(archive, entry.c_str(), source, ZIP_FL_OVERWRITE) < 0)
                throw std::runtime_error("zip_file_add failed for " + entry);
        }
        if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed for " + file.string());
        return file;
    }

private:
    std::filesystem::path _path;
};

}   // namespace testsupport
