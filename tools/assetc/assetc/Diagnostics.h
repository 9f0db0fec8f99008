#pragma once
#include "assetc/AssetError.h"

#include <string>
#include <vector>

namespace assetc {

// The faults a check finds, each worded "file: key: problem", kept in the order found. The checker goes on after
// a fault so that one run reports everything at once.
class Diagnostics {
public:
    void error(const std::string& file, const std::string& key, const std::string& problem);
    void error(const AssetError& fault) { _errors.emplace_back(fault.what()); }

    const std::vector<std::string>& errors() const { return _errors; }
    bool ok() const { return _errors.empty(); }

private:
    std::vector<std::string> _errors;
};

}   // namespace assetc
