/*
 * Builds the manifest text from the entries, enciphers it and judges whether a key is fit for
 * that. The two stages are separate: xml() gives readable text, which encipher() takes as plain
 * bytes.
 */
#include "assetc/DataManifest.h"

#include "platform/codec/Base64.h"
#include "platform/codec/Blowfish.h"
#include "platform/codec/Sha256.h"

#include <pugixml.hpp>

#include <sstream>

namespace assetc {

std::string DataManifest::xml(const std::vector<Entry>& entries) {
    pugi::xml_document document;
    auto manifest = document.append_child("manifest");
    for (const auto& entry : entries) {
        auto element = manifest.append_child("entry");
        element.append_child("id").text() = entry.id.c_str();
        // The digest covers the AMF3 bytes as they are before the zip deflates them, so a reader
        // must inflate an entry before comparing.
        element.append_child("digest").text() = platform::codec::Sha256::hex(entry.bytes).c_str();
    }
    std::ostringstream text;
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

std::string DataManifest::encipher(const std::string& xml, std::string_view key) {
    const auto* plain = reinterpret_cast<const std::uint8_t*>(xml.data());
    const auto cipher = platform::codec::Blowfish::encryptCbc(std::span(plain, xml.size()), key);
    return platform::codec::Base64::encode(cipher);
}

std::string DataManifest::keyProblem(std::string_view key) {
    if (key.size() != 32) return "the key must be 32 characters long, not " + std::to_string(key.size());
    // Bytes above 127 fail whether char is signed (below ' ') or unsigned (above '~').
    for (char c : key)
        if (c < ' ' || c > '~') return "the key must be printable ASCII characters";
    return "";
}

}   // namespace assetc
