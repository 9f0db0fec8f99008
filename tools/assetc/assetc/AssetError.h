#pragma once
#include <stdexcept>
#include <string>

namespace assetc {

// A fault in an asset source or in a build step, worded for the author: the file, the key inside it and what is
// wrong. Thrown inside the compiler and caught by its entry point, which prints it and fails the build step.
class AssetError : public std::runtime_error {
public:
    AssetError(const std::string& file, const std::string& key, const std::string& problem);
    explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

}   // namespace assetc
