/*
 * Checks the data library against its enciphered manifest. verify deciphers the text, parses it as
 * XML, collects the id and digest of each entry and compares them with the bytes that the lookup
 * returns. The first failure ends the check and comes back as a text headed by the manifest's id.
 */
#include "tidewhistle/game/DataManifest.h"

#include "platform/codec/Sha256.h"
#include "tidewhistle/util/CipherText.h"

#include <pugixml.hpp>

#include <vector>

namespace tidewhistle {

namespace {

struct Listing {
    std::string id;
    std::string digest;
};

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view SPACE = " \t\r\n";
    const auto first = text.find_first_not_of(SPACE);
    // Text of white space alone gives an empty view; without this test substr would throw for a
    // start at npos.
    if (first == std::string_view::npos) return {};
    // For "  ab" and a line break, first is 2 and the last character kept is at 3, so the length
    // is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

// An absent child reads as empty text in pugixml, so an entry without an id is looked up under the
// empty id.
std::string childText(const pugi::xml_node& node, const char* name) {
    return std::string(trimmed(node.child(name).text().get()));
}

DataManifest::Outcome failed(std::string fault) {
    return {false, std::string(DataManifest::MANIFEST_ID) + ": " + std::move(fault)};
}

}   // namespace

DataManifest::Outcome DataManifest::verify(std::string_view manifestText, const EntryLookup& entries,
                                           std::string_view key) {
    const auto plain = CipherText::decryptBlowfishSimple(manifestText, key);
    if (!plain) return failed("the manifest cannot be deciphered with the build key");

    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(plain->data(), plain->size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) return failed(std::string("the manifest is not XML: ") + parsed.description());

    std::vector<Listing> listings;
    for (const pugi::xml_node entry : document.document_element().children("entry"))
        listings.push_back({childText(entry, "id"), childText(entry, "digest")});

    for (auto listing = listings.rbegin(); listing != listings.rend(); ++listing) {
        const auto bytes = entries(listing->id);
        if (!bytes) return failed("it lists \"" + listing->id + "\", which the data library does not hold");
        // Compared as text, so the listed digest must be written in the same letter case as
        // Sha256::hex gives.
        if (platform::codec::Sha256::hex(*bytes) != listing->digest)
            return failed("the digest of \"" + listing->id + "\" differs from the listed one");
    }
    // A default Outcome counts as verified and has no fault.
    return {};
}

}   // namespace tidewhistle
