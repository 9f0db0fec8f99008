#pragma once
#include "assetc/AssetIndex.h"
#include "assetc/Diagnostics.h"
#include "assetc/Settings.h"
#include "assetc/SourceTree.h"

namespace assetc {

// The consistency check of the asset sources (assetc --check): every data entry has a schema (schemas/datNN.json)
// and the shape it states, every cfg file is well-formed, and every texture, clip, font, sound, text, state and
// class that a source or the game's code names exists. It reads the sources only, so it runs apart from the build.
class AssetChecker {
public:
    static Diagnostics check(const SourceTree& tree, const Settings& settings);

private:
    AssetChecker(const SourceTree& tree, const Settings& settings) : _tree(tree), _settings(settings) {}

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
    AssetIndex _index;
    Diagnostics _diagnostics;
};

} // namespace assetc
