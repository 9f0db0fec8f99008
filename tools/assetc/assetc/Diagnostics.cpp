/*
 * Words a fault through an AssetError that is built but not thrown, so reported and thrown faults
 * read alike.
 */
#include "assetc/Diagnostics.h"

#include "assetc/AssetError.h"

namespace assetc {

void Diagnostics::error(const std::string& file, const std::string& key, const std::string& problem) {
    _errors.push_back(AssetError(file, key, problem).what());
}

}   // namespace assetc
