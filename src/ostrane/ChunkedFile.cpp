#include "ostrane/ChunkedFile.h"

#include <algorithm>

namespace ostrane {

ChunkedFile::ChunkedFile(const std::filesystem::path& path) : _file(path, std::ios::binary) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    _failed = !_file || error;
    if (!_failed) {
        _size = static_cast<std::size_t>(size);
        _bytes = std::make_unique_for_overwrite<std::uint8_t[]>(_size);
    }
}

std::size_t ChunkedFile::readSome(std::size_t max) {
    if (done()) return 0;
    const std::size_t count = std::min(max, _size - _read);
    _file.read(reinterpret_cast<char*>(_bytes.get() + _read), static_cast<std::streamsize>(count));
    if (static_cast<std::size_t>(_file.gcount()) != count) _failed = true;
    _read += count;
    return count;
}

} // namespace ostrane
