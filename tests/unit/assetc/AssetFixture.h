#pragma once
#include "assetc/AssetError.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace assetc::test {

// A scratch folder for one test, removed afterwards, with helpers to write sources into it and to read back
// what the compiler wrote: zip entries and XML documents.
class AssetFixture : public ::testing::Test {
public:
    // A folder of its own under the system's temporary folder, removed with everything in it.
    using Folder = testsupport::TemporaryDirectory;

    const std::filesystem::path& folder() const { return _folder.path(); }

    void write(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::create_directories((folder() / relative).parent_path());
        std::ofstream(folder() / relative, std::ios::binary) << text;
    }

    static std::filesystem::path realSources() { return std::filesystem::path(TW_SOURCE_DIR) / "assets"; }

    // The bytes of one entry of a zip, or nullopt when the zip or the entry is missing.
    static std::optional<std::vector<std::uint8_t>> zipEntry(const std::filesystem::path& zipFile,
                                                             const std::string& name) {
        zip_t* archive = zip_open(zipFile.c_str(), ZIP_RDONLY, nullptr);
        if (!archive) return std::nullopt;
        std::optional<std::vector<std::uint8_t>> bytes;
        zip_stat_t stat;
        if (zip_stat(archive, name.c_str(), 0, &stat) == 0) {
            if (zip_file_t* file = zip_fopen(archive, name.c_str(), 0)) {
                bytes.emplace(stat.size);
                zip_fread(file, bytes->data(), stat.size);
                zip_fclose(file);
            }
        }
        zip_discard(archive);
        return bytes;
    }

    static std::vector<std::string> zipNames(const std::filesystem::path& zipFile) {
        std::vector<std::string> names;
        if (zip_t* archive = zip_open(zipFile.c_str(), ZIP_RDONLY, nullptr)) {
            for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
                names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
            zip_discard(archive);
        }
        return names;
    }

    static pugi::xml_document parseXml(const std::vector<std::uint8_t>& bytes) {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_buffer(bytes.data(), bytes.size()));
        return document;
    }

private:
    Folder _folder;
};

// Runs a build step that must fail and checks that its message names every given fragment (file, key, ...).
template <class Step>
void expectFault(Step step, const std::vector<std::string>& fragments) {
    try {
        step();
        ADD_FAILURE() << "the step succeeded";
    } catch (const AssetError& error) {
        for (const auto& fragment : fragments)
            EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos) << error.what();
    }
}

}   // namespace assetc::test
