/*
 * Reads the texts file, reports malformed keys and values that are not strings, and declares the
 * keys in the asset index. Faults go to the diagnostics instead of ending the run, so one pass
 * reports as many as it can.
 */
#include "assetc/TextsCheck.h"

#include "assetc/AssetError.h"
#include "assetc/JsonDocument.h"

#include <algorithm>
#include <cctype>

namespace assetc {

namespace {

// An area of lower-case letters, digits and underscores, a point, "t" and four digits: "billing.t0001".
bool isTextKey(const std::string& key) {
    const auto point = key.find('.');
    // For "billing.t0001" the point is at 7 and the size is 13, that is 7 + 6. The size test comes
    // before the look at key[point + 1] and makes the last four characters exactly those after the
    // t.
    if (point == 0 || point == std::string::npos || key.size() != point + 6 || key[point + 1] != 't') return false;
    const auto isArea = [](unsigned char c) { return std::islower(c) || std::isdigit(c) || c == '_'; };
    const auto isDigit = [](unsigned char c) { return std::isdigit(c) != 0; };
    // The area may hold digits and underscores but must start with a letter, so "2nd.t0001" is
    // refused.
    return std::islower(static_cast<unsigned char>(key[0])) &&
           std::all_of(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(point), isArea) &&
           std::all_of(key.end() - 4, key.end(), isDigit);
}

}   // namespace

TextsCheck::Texts TextsCheck::run(const std::filesystem::path& file, AssetIndex& index, Diagnostics& diagnostics) {
    Texts texts;
    try {
        const JsonDocument document(file);
        if (!document.json().is_object()) {
            diagnostics.error(file.string(), "", "expected one object from text key to text");
            return texts;
        }
        for (const auto& [key, text] : document.json().items()) {
            if (!isTextKey(key))
                diagnostics.error(file.string(), key, "a text key is an area, a point, t and four digits");
            if (text.is_string())
                texts.emplace(key, text.get<std::string>());
            else
                diagnostics.error(file.string(), key, "expected a text");
            // Declared outside both checks, so a key reported above still enters the index, while
            // the returned map leaves out values that are not strings.
            index.declare(NameKind::Text, key);
        }
    } catch (const AssetError& error) {
        // An unreadable document ends up here and yields an empty map.
        diagnostics.error(error);
    }
    return texts;
}

}   // namespace assetc
