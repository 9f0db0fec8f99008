/*
 * Gathers the names that the sources declare and the references they make in one shared index, and
 * matches the two at the end. Faults go into one Diagnostics object instead of stopping the run,
 * so a single check can report many of them. The scans can declare and refer in any order because
 * references wait for resolve(), which must come last. TextsCheck must run before CatalogueCheck,
 * which takes the texts it returns.
 */
#include "assetc/AssetChecker.h"

#include "assetc/AudioConfigCheck.h"
#include "assetc/DataManifest.h"
#include "assetc/FontSpec.h"
#include "assetc/GameNames.h"
#include "assetc/JsonDocument.h"
#include "assetc/SchemaReader.h"
#include "assetc/ShapeContext.h"
#include "assetc/SoundRecipe.h"
#include "assetc/TextsCheck.h"
#include "assetc/WindowsConfigCheck.h"

#include <algorithm>
#include <cctype>

namespace assetc {

namespace fs = std::filesystem;

namespace {

// An empty name is refused explicitly because all_of is true for an empty range. The lambda takes
// unsigned char because isalnum is undefined for negative values, which non-ASCII bytes give where
// char is signed. "hero_01" passes and "hero-01" fails.
bool isAssetName(const std::string& name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}   // namespace

Diagnostics AssetChecker::check(const SourceTree& tree, const Settings& settings,
                                const CatalogueCheck::Catalogue& catalogue) {
    AssetChecker checker(tree, settings, catalogue);
    checker.run();
    // A member is not moved out by a plain return, so without std::move the diagnostics would be
    // copied.
    return std::move(checker._diagnostics);
}

void AssetChecker::run() {
    GameNames::declareKnown(_index);
    GameNames::requireNeeded(_index);
    scanArt();
    scanFonts();
    scanSounds();
    scanSplash();
    const TextsCheck::Texts texts = TextsCheck::run(_tree.textsFile(), _index, _diagnostics);
    CatalogueCheck::run(_catalogue, texts, _tree.textsFile().string(), _index, _diagnostics);
    AudioConfigCheck::run(_tree.cfgFile("audio.xml"), _index, _diagnostics);
    WindowsConfigCheck::run(_tree.cfgFile("windows.xml"), _index, _diagnostics);
    checkManifestKey();
    checkData();
    _index.resolve(_diagnostics);
}

void AssetChecker::scanArt() {
    for (const auto& atlas : _tree.atlases()) {
        _index.declare(NameKind::Atlas, atlas);
        for (const auto& svg : _tree.atlasArt(atlas)) {
            const std::string texture = svg.stem().string();
            if (!isAssetName(texture))
                _diagnostics.error(svg.string(), "", "a texture name has only letters, digits and underscores");
            // A badly named texture is declared all the same, so references to it do not add a
            // second error.
            _index.declare(NameKind::Texture, texture, atlas);
        }
    }
}

void AssetChecker::scanFonts() {
    const fs::path catalogue = _tree.fontCatalogue();
    if (!fs::exists(catalogue)) return;   // no fonts: what the game needs of them is reported as missing
    try {
        const auto fonts = FontSpec::readCatalogue(catalogue);
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            const std::string key = "fonts[" + std::to_string(i) + "]";
            _index.declare(NameKind::Font, fonts[i].name);
            // The glyph page counts as a texture of the font's atlas, because AtlasCompiler packs
            // it there beside the drawn art.
            _index.declare(NameKind::Texture, fonts[i].pageName(), fonts[i].atlas);
            _index.refer(NameKind::Atlas, fonts[i].atlas, {catalogue.string(), key + ".atlas"});
            if (!fs::is_regular_file(fonts[i].file))
                _diagnostics.error(catalogue.string(), key + ".file", "no font file " + fonts[i].file.string());
        }
    } catch (const AssetError& error) {
        _diagnostics.error(error);
    }
}

void AssetChecker::scanSounds() {
    for (const auto& sound : _tree.sounds()) {
        // Declared before it is read, so a faulty recipe is reported for its content and not also
        // as missing. The try block sits inside the loop so that the remaining recipes are still
        // read.
        _index.declare(NameKind::SoundRecipe, sound);
        try {
            SoundRecipe::read(_tree.soundRecipe(sound));
        } catch (const AssetError& error) {
            _diagnostics.error(error);
        }
    }
}

void AssetChecker::scanSplash() {
    for (const auto& svg : _tree.splashArt()) _index.declare(NameKind::SplashBitmap, svg.stem().string());
}

void AssetChecker::checkManifestKey() {
    const Settings::Row* key = _settings.find("C_KEY");
    if (!key) return _diagnostics.error(_settings.baseFile(), "C_KEY", "the setting is missing");
    // An empty string from keyProblem() means the key is acceptable. The error names the file of
    // the row itself, while a missing key is reported against the base file.
    if (const std::string problem = DataManifest::keyProblem(key->value); !problem.empty())
        _diagnostics.error(key->file, "C_KEY", problem);
}

void AssetChecker::checkData() {
    for (const auto& entry : _tree.dataEntries()) checkDataEntry(entry);
}

// Every entry needs a schema: an entry whose shape nobody stated would reach the game unchecked.
void AssetChecker::checkDataEntry(const std::string& entry) {
    const fs::path schema = _tree.schemaFile(entry);
    if (!fs::is_regular_file(schema))
        return _diagnostics.error(_tree.dataFile(entry).string(), "",
                                  "no schema states the shape of this entry; write schemas/" + entry + ".json");
    // A schema that cannot be read ends the check of this entry before its data is opened; the
    // other entries still get theirs.
    try {
        const Shape shape = SchemaReader::read(schema, entry);
        const JsonDocument document(_tree.dataFile(entry));
        ShapeContext context(_diagnostics, _index);
        shape.validate(document.root(), context);
    } catch (const AssetError& error) {
        _diagnostics.error(error);
    }
}

}   // namespace assetc
