#include "assetc/TextsCheck.h"

#include "assetc/AssetError.h"
#include "assetc/JsonDocument.h"

#include <regex>

namespace assetc {

void TextsCheck::run(const std::filesystem::path& file, AssetIndex& index, Diagnostics& diagnostics) {
    static const std::regex KEY_FORM(R"([a-z][a-z0-9_]*\.t[0-9]{4})");
    try {
        const JsonDocument document(file);
        if (!document.json().is_object())
            return diagnostics.error(file.string(), "", "expected one object from text key to text");
        for (const auto& [key, text] : document.json().items()) {
            if (!std::regex_match(key, KEY_FORM))
                diagnostics.error(file.string(), key, "a text key is an area, a point, t and four digits");
            if (!text.is_string())
                diagnostics.error(file.string(), key, "expected a text");
            index.declare(NameKind::Text, key);
        }
    } catch (const AssetError& error) {
        diagnostics.error(error);
    }
}

} // namespace assetc
