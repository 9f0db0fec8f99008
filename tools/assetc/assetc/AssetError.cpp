/*
 * Words an error as "file: key: problem", and as "file: problem" when the key is empty, so no
 * stray colon appears.
 */
#include "assetc/AssetError.h"

namespace assetc {

namespace {

std::string describe(const std::string& file, const std::string& key, const std::string& problem) {
    return key.empty() ? file + ": " + problem : file + ": " + key + ": " + problem;
}

}   // namespace

AssetError::AssetError(const std::string& file, const std::string& key, const std::string& problem)
    : std::runtime_error(describe(file, key, problem)) {}

}   // namespace assetc
