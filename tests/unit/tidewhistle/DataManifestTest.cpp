/*
 * Tests DataManifest::verify, which decrypts a listing of entry ids and digests and compares each
 * digest with the bytes a lookup function returns. The lookup here notes every id it is asked for,
 * so the tests see the order of the walk and where it stops, not just the verdict. One test covers
 * listings that can be read, the other texts that cannot, whose fault must name "dat00".
 */
#include "tidewhistle/game/DataManifest.h"

#include "platform/codec/Sha256.h"
#include "tidewhistle/util/CipherText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

using tidewhistle::CipherText;
using tidewhistle::DataManifest;

namespace {

// Used as 32 characters of text. Its hex digits decoded to 16 bytes are a different key, which the
// second test expects to fail.
constexpr std::string_view KEY = "0123456789abcdef0123456789abcdef";

// A data library of three entries that records which entries the manifest check looked at.
struct Library {
    // std::less<> lets find take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> entries{
        {"dat02", "coins"}, {"dat06", "states"}, {"dat08", "stages"}};
    std::vector<std::string> visited;

    // The function holds a pointer to this Library and returns spans into its strings, so the
    // Library must outlive both.
    DataManifest::EntryLookup lookup() {
        return [this](std::string_view id) -> std::optional<std::span<const std::uint8_t>> {
            // Noted before the search, so ids the library lacks show up in the list too.
            visited.emplace_back(id);
            const auto found = entries.find(id);
            if (found == entries.end()) return std::nullopt;
            return std::span(reinterpret_cast<const std::uint8_t*>(found->second.data()), found->second.size());
        };
    }
    std::string digestOf(const std::string& id) const { return platform::codec::Sha256::hex(entries.at(id)); }
};

std::string entry(std::string_view id, std::string_view digest) {
    return "<entry><id>" + std::string(id) + "</id><digest>" + std::string(digest) + "</digest></entry>";
}

std::string manifest(const std::string& entries) {
    return CipherText::encryptBlowfishSimple("<manifest>" + entries + "</manifest>", KEY);
}

}   // namespace

TEST(DataManifest, VerifiesListedEntriesFromLastToFirstAndStopsAtTheFirstFault) {
    Library library;
    const std::string good02 = entry("dat02", library.digestOf("dat02"));
    // White space around the id and the digest must not matter.
    const std::string good06 = entry(" dat06\n", "\t" + library.digestOf("dat06") + " ");
    const std::string good08 = entry("dat08", library.digestOf("dat08"));
    // Differs from the real digest only if that contains a letter from a to f, which the
    // case-sensitivity row relies on.
    std::string upper08 = library.digestOf("dat08");
    for (char& c : upper08) c = static_cast<char>(std::toupper(c));

    struct Case {
        std::string name, entries;
        bool verified;
        std::vector<std::string> visited;
        std::string faultNames;
    };
    // The walk starts at the end of the listing: with a wrong digest for dat06 in the middle,
    // dat08 and dat06 are looked up and dat02 is never reached.
    const Case cases[] = {
        {"no entries", "", true, {}, ""},
        {"all match, white space ignored", good02 + good06 + good08, true, {"dat08", "dat06", "dat02"}, ""},
        {"only the listed entries", good06, true, {"dat06"}, ""},
        {"a wrong digest stops the walk",
         good02 + entry("dat06", library.digestOf("dat02")) + good08,
         false,
         {"dat08", "dat06"},
         "\"dat06\""},
        {"digests compare case-sensitively", good02 + entry("dat08", upper08), false, {"dat08"}, "\"dat08\""},
        {"an id the library lacks",
         entry("dat99", library.digestOf("dat02")) + good02,
         false,
         {"dat02", "dat99"},
         "\"dat99\""},
        {"an entry without an id", "<entry><digest>00</digest></entry>", false, {""}, "\"\""},
    };
    for (const Case& c : cases) {
        // A new Library for each case starts with an empty list of visited ids.
        Library run;
        const DataManifest::Outcome outcome = DataManifest::verify(manifest(c.entries), run.lookup(), KEY);
        EXPECT_EQ(outcome.verified, c.verified) << c.name;
        EXPECT_EQ(run.visited, c.visited) << c.name;
        if (!c.verified) {
            EXPECT_NE(outcome.fault.find(c.faultNames), std::string::npos) << c.name << ": " << outcome.fault;
        }
    }
}

TEST(DataManifest, FailsWhenTheManifestCannotBeReadWithTheKey) {
    Library library;
    const std::string listing = "<manifest>" + entry("dat02", library.digestOf("dat02")) + "</manifest>";
    struct Case {
        std::string name, text;
        std::string_view key;
    };
    // Twelve Base64 characters decode to 9 bytes, more than an 8-byte vector but less than the 16
    // needed for a vector and one Blowfish block.
    const Case cases[] = {
        {"not Base64", "not*base64", KEY},
        {"empty", "", KEY},
        {"too short for a vector and a block", CipherText::encryptBlowfishSimple(listing, KEY).substr(0, 12), KEY},
        {"another key", CipherText::encryptBlowfishSimple(listing, KEY), "fedcba9876543210fedcba9876543210"},
        {"the key's hex digits decoded to 16 bytes", CipherText::encryptBlowfishSimple(listing, KEY),
         "\x01\x23\x45\x67\x89\xab\xcd\xef\x01\x23\x45\x67\x89\xab\xcd\xef"},
        {"not XML", CipherText::encryptBlowfishSimple("<manifest><entry>", KEY), KEY},
        {"plain text", CipherText::encryptBlowfishSimple("dat02 " + library.digestOf("dat02"), KEY), KEY},
    };
    for (const Case& c : cases) {
        const DataManifest::Outcome outcome = DataManifest::verify(c.text, library.lookup(), c.key);
        EXPECT_FALSE(outcome.verified) << c.name;
        EXPECT_NE(outcome.fault.find("dat00"), std::string::npos) << c.name << ": " << outcome.fault;
    }
    // The same listing passes with the right key, so the failures above come from the key or the
    // text and not from its content.
    EXPECT_TRUE(DataManifest::verify(CipherText::encryptBlowfishSimple(listing, KEY), library.lookup(), KEY).verified);
}
