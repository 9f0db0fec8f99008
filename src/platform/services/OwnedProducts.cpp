/*
 * Keeps a duplicate-free list of product ids in memory, in insertion order, and mirrors it to one
 * file. The constructor fills the list from that file, and a later change rewrites the file whole.
 */
#include "platform/services/OwnedProducts.h"

#include "platform/services/ServiceHub.h"

#include <algorithm>

namespace platform::services {

OwnedProducts::OwnedProducts(std::string fileName) : _fileName(std::move(fileName)) {
    ServiceHub::instance().files().read(_fileName, [this](const codec::DataReader& state) {
        for (const auto& item : state.items("owned")) {
            std::string id = item.text();
            // Blank and repeated ids in the file are skipped, so the list holds each id once.
            if (!id.empty() && !contains(id)) _ids.push_back(std::move(id));
        }
    });
}

bool OwnedProducts::contains(std::string_view productId) const {
    return std::find(_ids.begin(), _ids.end(), productId) != _ids.end();
}

void OwnedProducts::add(std::string_view productId) {
    if (contains(productId)) return;
    _ids.emplace_back(productId);
    store();
}

void OwnedProducts::remove(std::string_view productId) {
    // std::erase returns how many entries went, so removing an unknown id leaves the file
    // untouched.
    if (std::erase(_ids, productId) > 0) store();
}

void OwnedProducts::store() const {
    ServiceHub::instance().files().write(_fileName, {{"owned", _ids}});
}

}   // namespace platform::services
