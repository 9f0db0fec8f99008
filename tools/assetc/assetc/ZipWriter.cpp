/*
 * Builds a zip through one libzip handle that lives from the constructor to close(). Each add()
 * registers an entry and keeps its bytes in this object, and close() makes libzip write them all.
 * If close() is never reached or fails, the handle stays set and the destructor drops the pending
 * archive. Errors after opening go through fail(), which needs the handle still open to read its
 * message.
 */
#include "assetc/ZipWriter.h"

#include "assetc/AssetError.h"

#include <zip.h>

namespace assetc {

namespace {

constexpr time_t FIXED_TIME = 1262304000;   // 2010-01-01, any constant will do

}   // namespace

ZipWriter::ZipWriter(const std::filesystem::path& file) : _file(file) {
    std::filesystem::create_directories(file.parent_path());
    int error = 0;
    _archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!_archive) {
        zip_error_t details;
        zip_error_init_with_code(&details, error);
        const std::string message = zip_error_strerror(&details);
        zip_error_fini(&details);
        throw AssetError(file.string(), "", "cannot be created: " + message);
    }
}

ZipWriter::~ZipWriter() {
    if (_archive) zip_discard(_archive);
}

void ZipWriter::add(const std::string& name, std::vector<std::uint8_t> bytes, Compression compression) {
    // Growing the outer vector moves the inner ones, so their heap buffers, and the pointers
    // libzip holds, stay put.
    auto& stored = _contents.emplace_back(std::move(bytes));
    zip_source_t* source = zip_source_buffer(_archive, stored.data(), stored.size(), 0);
    if (!source) fail("cannot take entry " + name);
    const zip_int64_t index = zip_file_add(_archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The archive takes over the source only when the add succeeds; until then it must be
        // freed here.
        zip_source_free(source);
        fail("cannot add entry " + name);
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(_archive, entry, compression == Compression::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(_archive, entry, FIXED_TIME, 0);
}

void ZipWriter::close() {
    if (zip_close(_archive) != 0) fail("cannot be written");
    _archive = nullptr;
    _contents.clear();
}

void ZipWriter::fail(const std::string& problem) const {
    throw AssetError(_file.string(), "", problem + ": " + zip_strerror(_archive));
}

}   // namespace assetc
