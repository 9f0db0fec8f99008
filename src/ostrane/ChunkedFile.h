#pragma once
#include "ostrane/FileBytes.h"

#include <cstddef>
#include <filesystem>
#include <fstream>

namespace ostrane {

// A file read into memory a piece at a time, so that a large library loads over several frames. The bytes go into
// one buffer of the file's length, made once, not cleared first, and backed by large pages where the system can.
class ChunkedFile {
public:
    // Opens the file; a file that cannot be opened reads as failed at once.
    explicit ChunkedFile(const std::filesystem::path& path);

    bool failed() const { return _failed; }
    bool done() const { return _failed || _read == _size; }
    std::size_t size() const { return _size; }

    // Reads up to max more bytes; returns how many came (0 once done).
    std::size_t readSome(std::size_t max);
    // The buffer of size() bytes, whole once done.
    FileBytes take() { return std::move(_bytes); }

private:
    std::ifstream _file;
    std::size_t _size = 0;
    std::size_t _read = 0;
    FileBytes _bytes;
    bool _failed = false;
};

}   // namespace ostrane
