#include "ostrane/ZipArchive.h"
#include "platform/codec/Report.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <limits>

namespace ostrane {

using platform::codec::report;

namespace {

// The zip format's records, as far as finding where an entry's data begins needs them.
constexpr std::uint32_t END_SIGNATURE = 0x06054b50;       // end of central directory
constexpr std::uint32_t CENTRAL_SIGNATURE = 0x02014b50;   // central directory header
constexpr std::uint32_t LOCAL_SIGNATURE = 0x04034b50;     // local file header
constexpr std::size_t END_SIZE = 22;
constexpr std::size_t CENTRAL_SIZE = 46;
constexpr std::size_t LOCAL_SIZE = 30;
constexpr std::size_t MAX_COMMENT = 0xFFFF;
constexpr std::uint32_t ZIP64_MARK = 0xFFFFFFFF;   // the value lives in a zip64 extra field instead
constexpr std::size_t NOT_STORED = std::numeric_limits<std::size_t>::max();
constexpr std::uint64_t MAX_ENTRY_BYTES = std::uint64_t{256} << 20;   // far over any asset's size
constexpr std::uint64_t MAX_DEFLATE_RATIO = 1032;                     // deflate's most bytes out per byte in

std::string describe(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// A little-endian field of `width` bytes at `at`; the caller has checked that it lies inside.
std::uint32_t field(std::span<const std::uint8_t> bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// Where the end-of-central-directory record starts: the last signature whose comment reaches the archive's end.
std::size_t findEnd(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < END_SIZE) return NOT_STORED;
    const std::size_t lowest = bytes.size() - END_SIZE - std::min(bytes.size() - END_SIZE, MAX_COMMENT);
    for (std::size_t at = bytes.size() - END_SIZE + 1; at-- > lowest;)
        if (field(bytes, at, 4) == END_SIGNATURE && at + END_SIZE + field(bytes, at + 20, 2) == bytes.size()) return at;
    return NOT_STORED;
}

// Whether an entry's header claims no more bytes than an entry may hold, nor than deflate can make of its data:
// the bytes are made room for before they are read.
bool plausibleSize(const zip_stat_t& stat) {
    if (stat.size > MAX_ENTRY_BYTES) return false;
    return stat.comp_method != ZIP_CM_DEFLATE || stat.size / MAX_DEFLATE_RATIO <= stat.comp_size;
}

std::string_view libzipName(zip_t* archive, std::size_t index) {
    const char* name = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    return name != nullptr ? name : "";
}

std::string_view nameAt(std::span<const std::uint8_t> bytes, std::size_t central, std::size_t length) {
    return {reinterpret_cast<const char*>(bytes.data() + central + CENTRAL_SIZE), length};
}

// Where the data after the local header at `local` begins, when `size` bytes of it lie inside the archive.
std::size_t dataAfter(std::span<const std::uint8_t> bytes, std::size_t local, std::size_t size) {
    if (local > bytes.size() || bytes.size() - local < LOCAL_SIZE || field(bytes, local, 4) != LOCAL_SIGNATURE)
        return NOT_STORED;
    const std::size_t data = local + LOCAL_SIZE + field(bytes, local + 26, 2) + field(bytes, local + 28, 2);
    return data <= bytes.size() && bytes.size() - data >= size ? data : NOT_STORED;
}

// By entry index, where the data of each entry stored as it is begins (NOT_STORED for the others), read from the
// central directory that libzip has opened and checked: libzip keeps the local headers' offsets to itself. Any
// record that is not as expected (a zip64 archive, a name that differs from libzip's) leaves its entry to libzip.
std::vector<std::size_t> storedOffsets(std::span<const std::uint8_t> bytes, zip_t* archive) {
    const auto count = static_cast<std::size_t>(std::max<zip_int64_t>(zip_get_num_entries(archive, 0), 0));
    std::vector<std::size_t> offsets(count, NOT_STORED);
    const std::size_t end = findEnd(bytes);
    if (end == NOT_STORED || field(bytes, end + 10, 2) != count) return offsets;
    std::size_t at = field(bytes, end + 16, 4);
    for (std::size_t index = 0; index < count; ++index) {
        if (at > end || end - at < CENTRAL_SIZE || field(bytes, at, 4) != CENTRAL_SIGNATURE) return offsets;
        const std::size_t nameLength = field(bytes, at + 28, 2);
        const std::size_t next = at + CENTRAL_SIZE + nameLength + field(bytes, at + 30, 2) + field(bytes, at + 32, 2);
        if (next > end) return offsets;
        const std::uint32_t size = field(bytes, at + 24, 4);
        const bool stored = field(bytes, at + 10, 2) == ZIP_CM_STORE && field(bytes, at + 20, 4) == size &&
                            size != ZIP64_MARK && libzipName(archive, index) == nameAt(bytes, at, nameLength);
        if (stored) offsets[index] = dataAfter(bytes, field(bytes, at + 42, 4), size);
        at = next;
    }
    return offsets;
}

}   // namespace

void ZipArchive::Closer::operator()(zip* archive) const {
    zip_discard(archive);
}

ZipArchive::ZipArchive(FileBytes bytes, std::size_t size, zip* archive, std::string name)
    : _bytes(std::move(bytes)), _size(size), _archive(archive), _name(std::move(name)),
      _storedAt(storedOffsets({_bytes.get(), _size}, archive)) {}

ZipArchive::~ZipArchive() = default;

std::optional<ZipArchive> ZipArchive::open(FileBytes bytes, std::size_t size, std::string name) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.get(), size, 0, &error);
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
    return ZipArchive(std::move(bytes), size, archive, std::move(name));
}

bool ZipArchive::contains(std::string_view entry) const {
    if (zip_name_locate(_archive.get(), std::string(entry).c_str(), 0) >= 0) return true;
    report(_name, "no entry '{}'", entry);
    return false;
}

std::optional<ZipArchive::Contents> ZipArchive::read(std::string_view entry) const {
    zip_stat_t stat;
    const zip_int64_t index = zip_name_locate(_archive.get(), std::string(entry).c_str(), 0);
    const int wanted =
        ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    if (index < 0 || zip_stat_index(_archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & wanted) != wanted) {
        report(_name, "no entry '{}'", entry);
        return std::nullopt;
    }
    if (!plausibleSize(stat)) {
        report(_name, "entry '{}' is damaged: its header claims {} bytes", entry, stat.size);
        return std::nullopt;
    }
    const auto at = static_cast<std::size_t>(index);
    const bool inPlace = stat.comp_method == ZIP_CM_STORE && stat.encryption_method == ZIP_EM_NONE &&
                         _storedAt[at] != NOT_STORED && stat.size <= _size - _storedAt[at];
    Contents contents;
    if (inPlace) {
        auto view = stored(at, stat.size, stat.crc, entry);
        if (!view) return std::nullopt;
        contents.stored = *view;
    } else {
        auto bytes = extract(at, stat.size, entry);
        if (!bytes) return std::nullopt;
        contents.inflated = std::move(*bytes);
    }
    return contents;
}

// The entry's bytes where they lie in the archive, once their checksum matches.
std::optional<std::span<const std::uint8_t>> ZipArchive::stored(std::size_t index, std::uint64_t size,
                                                                std::uint32_t crc, std::string_view entry) const {
    const std::span<const std::uint8_t> bytes(_bytes.get() + _storedAt[index], static_cast<std::size_t>(size));
    if (crc32_z(0, bytes.data(), bytes.size()) == crc) return bytes;
    report(_name, "entry '{}' is damaged: its checksum does not match", entry);
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ZipArchive::extract(std::size_t index, std::uint64_t size,
                                                             std::string_view entry) const {
    zip_file_t* file = zip_fopen_index(_archive.get(), index, 0);
    if (file == nullptr) {
        report(_name, "cannot open entry '{}': {}", entry, zip_strerror(_archive.get()));
        return std::nullopt;
    }
    // Reading on until libzip reports the end is what makes it check the entry's checksum.
    std::vector<std::uint8_t> bytes(size + 1);
    std::size_t total = 0;
    zip_int64_t got = 0;
    do {
        got = zip_fread(file, bytes.data() + total, bytes.size() - total);
        if (got > 0) total += static_cast<std::size_t>(got);
    } while (got > 0 && total < bytes.size());
    const std::string problem = got < 0 ? zip_file_strerror(file) : "its size does not match its header";
    zip_fclose(file);
    if (got != 0 || total != size) {
        report(_name, "entry '{}' is damaged: {}", entry, problem);
        return std::nullopt;
    }
    bytes.pop_back();
    return bytes;
}

}   // namespace ostrane
