#pragma once
#include "platform/runtime/RuntimeOptions.h"

#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ostrane::test {

// A fresh folder under the system temp dir for one test, removed with everything in it when the test ends;
// writes plain files and zip libraries (made with libzip) below it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrane-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

    void write(const std::string& name, const std::string& content) const {
        const auto file = _path / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    // A zip archive at name holding the given entries (entry name, content).
    void writeZip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) const {
        const auto file = _path / name;
        std::filesystem::create_directories(file.parent_path());
        int error = 0;
        zip_t* archive = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (archive == nullptr) throw std::runtime_error("zip_open failed");
        for (const auto& [entry, content] : entries) {
            zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
            if (source == nullptr || zip_file_add(archive, entry.c_str(), source, ZIP_FL_OVERWRITE) < 0)
                throw std::runtime_error("zip_file_add failed");
        }
        if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");
    }

    // The framework's configs with nothing in them, and the options of a headless device of the profile that
    // runs on this folder, its data in "data".
    platform::runtime::RuntimeOptions writeEmptyFramework(const char* device) const {
        write("cfg/assets.xml", "<assets/>");
        write("cfg/audio.xml", "<audio/>");
        write("cfg/windows.xml", "<windows/>");
        write("texts/en.json", "{}");
        platform::runtime::RuntimeOptions options;
        options.headless = true;
        options.device = device;
        options.assetsDir = _path;
        options.dataDir = _path / "data";
        return options;
    }

private:
    std::filesystem::path _path;
};

} // namespace ostrane::test
