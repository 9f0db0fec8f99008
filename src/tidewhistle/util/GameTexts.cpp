/*
 * Looks texts up in the text manager and hands on its reference, so no text is copied here.
 */
#include "tidewhistle/util/GameTexts.h"

#include "ostrane/TextManager.h"

namespace tidewhistle {

const std::string& GameTexts::get(Key<> key) {
    return text(key.name());
}

const std::string& GameTexts::text(std::string_view key) {
    return ostrane::TextManager::instance().getText(key);
}

}   // namespace tidewhistle
