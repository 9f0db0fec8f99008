/*
 * Gives a test its own assets folder and breaks chosen libraries in it while the built zips stay
 * whole. The constructor fills the folder, each library being a symbolic link to the built zip. A
 * method that changes a library reads its bytes through the link, removes the link and then writes
 * a plain file of the same name. That order matters, since a write made first would follow the
 * link into the built zip.
 */
#pragma once
#include "../support/TemporaryDirectory.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A copy of the built assets in a temporary folder whose libraries a test damages: the configuration and the
// texts are copied, the libraries linked, and a library that is changed gets a copy of its own first.
class DamagedAssets {
public:
    DamagedAssets() {
        const auto built = std::filesystem::path(TW_BINARY_DIR) / "assets";
        // The libraries folder is passed over here because it is made below and filled with links
        // instead of copies.
        for (const auto& entry : std::filesystem::directory_iterator(built))
            if (entry.path().filename() != "libraries")
                std::filesystem::copy(entry.path(), _folder / entry.path().filename(),
                                      std::filesystem::copy_options::recursive);
        std::filesystem::create_directory(_folder / "libraries");
        for (const auto& zip : std::filesystem::directory_iterator(built / "libraries"))
            std::filesystem::create_symlink(zip.path(), _folder / "libraries" / zip.path().filename());
    }

    const std::filesystem::path& path() const { return _folder.path(); }

    // Takes away the link itself; std::filesystem::remove does not follow it to the built zip.
    void remove(std::string_view library) const { std::filesystem::remove(zipOf(library)); }

    // Keeps only the first half of the library's bytes, as an interrupted copy would.
    void truncate(std::string_view library) const {
        const std::string bytes = ownBytes(library);
        std::filesystem::remove(zipOf(library));
        // A zip has its directory at the end, so the first half has none: 1001 bytes leave 500.
        std::ofstream(zipOf(library), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }

    void removeEntry(std::string_view library, const std::string& entry) const {
        edit(library, [&entry](zip_t* archive) {
            // An entry that is not found gives -1, so edit() throws and no test runs on an
            // undamaged library.
            const zip_int64_t index = zip_name_locate(archive, entry.c_str(), 0);
            return index >= 0 && zip_delete(archive, static_cast<zip_uint64_t>(index)) == 0;
        });
    }

    void replaceEntry(std::string_view library, const std::string& entry, const std::string& content) const {
        edit(library, [&](zip_t* archive) {
            // The last 0 leaves the buffer with the caller. libzip reads it as late as zip_close,
            // so content must live until edit() returns.
            zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
            return source && zip_file_add(archive, entry.c_str(), source, ZIP_FL_OVERWRITE) >= 0;
        });
    }

private:
    std::filesystem::path zipOf(std::string_view library) const {
        return _folder / "libraries" / (std::string(library) + ".zip");
    }

    std::string ownBytes(std::string_view library) const {
        std::ifstream in(zipOf(library), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    template <class Change>
    void edit(std::string_view library, Change change) const {
        const std::string bytes = ownBytes(library);
        std::filesystem::remove(zipOf(library));
        std::ofstream(zipOf(library), std::ios::binary) << bytes;
        int error = 0;
        zip_t* archive = zip_open(zipOf(library).c_str(), 0, &error);
        if (!archive || !change(archive) || zip_close(archive) != 0)
            throw std::runtime_error("cannot change " + zipOf(library).string());
    }

    testsupport::TemporaryDirectory _folder{"tw-assets"};
};
