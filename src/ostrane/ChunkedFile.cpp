#include "ostrane/ChunkedFile.h"

#include <algorithm>

namespace ostrane {

ChunkedFile::ChunkedFile(const std::filesystem::path& path) : _file(path, std::ios::binary) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    _failed = !_file || error;
    if (!_failed) {
        _size = static_cast<std::size_t>(size);
        _bytes.reserve(_size);
    }
}

std::size_t ChunkedFile::readSome(std::size_t max) {
    if (done()) return 0;
    const std::size_t count = std::min(max, _size - _bytes.size());
    const std::size_t at = _bytes.size();
    _bytes.resize(at + count);
    _file.read(reinterpret_cast<char*>(_bytes.data() + at), static_cast<std::streamsize>(count));
    if (static_cast<std::size_t>(_file.gcount()) != count) _failed = true;
    return count;
}

} // namespace ostrane
