#include "ostrane/ChunkedFile.h"

#include <sys/mman.h>

#include <algorithm>

namespace ostrane {
namespace {

constexpr std::size_t LARGE_PAGE = std::size_t{2} << 20;   // x86-64's and arm64's transparent huge page

// Room for `size` bytes, not cleared. A large buffer is aligned to large pages and its whole ones are asked to be
// backed by them: filling fresh memory costs a fault per page, and at 4 KiB a page reading the 6 MB sound library
// took about 4 ms more at start. The tail after the last whole page stays in small pages, so no memory is spent
// beyond the file's length.
FileBytes allocate(std::size_t size) {
    if (size < LARGE_PAGE) return FileBytes(static_cast<std::uint8_t*>(std::malloc(std::max<std::size_t>(size, 1))));
    const std::size_t whole = size / LARGE_PAGE * LARGE_PAGE;
    FileBytes bytes(static_cast<std::uint8_t*>(std::aligned_alloc(LARGE_PAGE, whole + LARGE_PAGE)));
#ifdef MADV_HUGEPAGE
    if (bytes) madvise(bytes.get(), whole, MADV_HUGEPAGE);   // advice only: without it the pages stay small
#endif
    return bytes;
}

}   // namespace

ChunkedFile::ChunkedFile(const std::filesystem::path& path) : _file(path, std::ios::binary) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!_file || error) {
        _failed = true;
        return;
    }
    _size = static_cast<std::size_t>(size);
    _bytes = allocate(_size);
    _failed = _bytes == nullptr;
}

std::size_t ChunkedFile::readSome(std::size_t max) {
    if (done()) return 0;
    const std::size_t count = std::min(max, _size - _read);
    _file.read(reinterpret_cast<char*>(_bytes.get() + _read), static_cast<std::streamsize>(count));
    if (static_cast<std::size_t>(_file.gcount()) != count) _failed = true;
    _read += count;
    return count;
}

}   // namespace ostrane
