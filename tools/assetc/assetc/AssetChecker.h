#pragma once
#include "assetc/AssetIndex.h"
#include "assetc/CatalogueCheck.h"
#include "assetc/Diagnostics.h"
#include "assetc/Settings.h"
#include "assetc/SourceTree.h"

namespace assetc {

// The consistency check of the asset sources (assetc --check): every data entry has a schema (schemas/datNN.json)
// and the shape it states, every cfg file is well-formed, and every texture, clip, font, sound, text, state and
// class that a source or the game's code names exists. It reads the sources only, so it runs apart from the build.
class AssetChecker {
public:
    // The catalogue holds the texts and sounds that the code asks for; tests give one of their own.
    static Diagnostics check(const SourceTree& tree, const Settings& settings,
                             const CatalogueCheck::Catalogue& catalogue = CatalogueCheck::game());

private:
    AssetChecker(const SourceTree& tree, const Settings& settings, const CatalogueCheck::Catalogue& catalogue)
        : _tree(tree), _settings(settings), _catalogue(catalogue) {}

    void run();
    void scanArt();
    void scanFonts();
    void scanSounds();
    void scanSplash();
    void checkManifestKey();   // the game checks the other settings when it starts
    void checkData();
    void checkDataEntry(const std::string& entry);

    const SourceTree& _tree;
    const Settings& _settings;
    const CatalogueCheck::Catalogue& _catalogue;
    AssetIndex _index;
    Diagnostics _diagnostics;
};

}   // namespace assetc
