/*
 * Compares the texts and sounds named in the game's code with the assets. Each name is handed to
 * the index as required, and a text that is present also has its placeholders compared with the
 * arguments the code fills in.
 */
#include "assetc/CatalogueCheck.h"

#include "assetc/PrintfPlaceholders.h"

namespace assetc {

CatalogueCheck::Catalogue CatalogueCheck::game() {
    return {tidewhistle::AssetCatalogue::TEXTS, tidewhistle::AssetCatalogue::SOUNDS};
}

// A missing text or sound is the index's to report, with everything else the game needs.
void CatalogueCheck::run(const Catalogue& catalogue, const TextsCheck::Texts& texts, const std::string& textsFile,
                         AssetIndex& index, Diagnostics& diagnostics) {
    for (const auto& [key, arguments] : catalogue.texts) {
        const std::string name(key);
        index.require(NameKind::Text, name);
        const auto text = texts.find(name);
        // The name is already required above, so reporting it here as well would give the same
        // fault twice.
        if (text == texts.end()) continue;
        // An empty result means a malformed '%', which leaves nothing to compare; hence the two
        // exclusive messages.
        const auto placeholders = PrintfPlaceholders::of(text->second);
        if (!placeholders)
            diagnostics.error(textsFile, name,
                              "a '%' starts no placeholder the game can fill (write %% for a percent sign)");
        else if (*placeholders != arguments)
            diagnostics.error(textsFile, name,
                              "the game's code fills it with " + PrintfPlaceholders::describe(arguments) +
                                  ", but its placeholders take " + PrintfPlaceholders::describe(*placeholders));
    }
    for (const auto sound : catalogue.sounds) index.require(NameKind::Sound, std::string(sound));
}

}   // namespace assetc
