#include "assetc/ShapeContext.h"

namespace assetc {

std::string ShapeContext::enclosingText(const std::string& key) const {
    for (auto object = _enclosing.rbegin(); object != _enclosing.rend(); ++object) {
        const auto member = object->value().find(key);
        if (member != object->value().end()) return member->is_string() ? member->get<std::string>() : "";
    }
    return "";
}

}   // namespace assetc
