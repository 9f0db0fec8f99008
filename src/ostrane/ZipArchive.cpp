#include "ostrane/ZipArchive.h"
#include "platform/codec/Report.h"

#include <zip.h>

namespace ostrane {

using platform::codec::report;

namespace {

std::string describe(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

void ZipArchive::Closer::operator()(zip* archive) const { zip_discard(archive); }

ZipArchive::ZipArchive(std::unique_ptr<std::vector<std::uint8_t>> bytes, zip* archive, std::string name)
    : _bytes(std::move(bytes)), _archive(archive), _name(std::move(name)) {}

ZipArchive::~ZipArchive() = default;

std::optional<ZipArchive> ZipArchive::open(std::vector<std::uint8_t> bytes, std::string name) {
    auto held = std::make_unique<std::vector<std::uint8_t>>(std::move(bytes));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(held->data(), held->size(), 0, &error);
    if (source == nullptr) {
        report(name, describe(error));
        return std::nullopt;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        zip_source_free(source);
        report(name, "not a readable zip archive: {}", describe(error));
        return std::nullopt;
    }
    zip_error_fini(&error);
    return ZipArchive(std::move(held), archive, std::move(name));
}

std::optional<std::vector<std::uint8_t>> ZipArchive::read(std::string_view entry) const {
    const std::string entryName(entry);
    zip_stat_t stat;
    if (zip_stat(_archive.get(), entryName.c_str(), 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        report(_name, "no entry '{}'", entry);
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen(_archive.get(), entryName.c_str(), 0);
    if (file == nullptr) {
        report(_name, "cannot open entry '{}': {}", entry, zip_strerror(_archive.get()));
        return std::nullopt;
    }
    // Reading on until libzip reports the end is what makes it check the entry's checksum.
    std::vector<std::uint8_t> bytes(stat.size + 1);
    std::size_t total = 0;
    zip_int64_t got = 0;
    do {
        got = zip_fread(file, bytes.data() + total, bytes.size() - total);
        if (got > 0) total += static_cast<std::size_t>(got);
    } while (got > 0 && total < bytes.size());
    const std::string problem = got < 0 ? zip_file_strerror(file) : "its size does not match its header";
    zip_fclose(file);
    if (got != 0 || total != stat.size) {
        report(_name, "entry '{}' is damaged: {}", entry, problem);
        return std::nullopt;
    }
    bytes.pop_back();
    return bytes;
}

} // namespace ostrane
