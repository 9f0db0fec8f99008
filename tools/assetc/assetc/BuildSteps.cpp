/*
 * Turns each build command into calls on the compilers and writers, all working from the one
 * source tree set up by the constructor. Settings and library catalogues are made afresh by the
 * commands that need them, so nothing is carried from one to the next in memory. Graphics take two
 * stages: atlas() fills a work folder, which graphics() and config() are then given.
 */
#include "assetc/BuildSteps.h"

#include "assetc/AssetChecker.h"
#include "assetc/AssetError.h"
#include "assetc/AtlasCompiler.h"
#include "assetc/ConfigWriter.h"
#include "assetc/DataLibraryWriter.h"
#include "assetc/FileIo.h"
#include "assetc/LibraryWriter.h"
#include "assetc/SplashEmbedder.h"

namespace assetc {

namespace fs = std::filesystem;

BuildSteps::BuildSteps(const fs::path& sourceFolder) : _tree(sourceFolder) {}

void BuildSteps::data(const fs::path& out) const {
    const Settings current = settings();
    // required() goes ahead of the find() below, whose result is dereferenced without a test.
    const std::string key = current.required("C_KEY");
    // Checked before the writer starts, so a malformed key leaves an existing library untouched.
    if (const std::string problem = DataManifest::keyProblem(key); !problem.empty())
        throw AssetError(current.find("C_KEY")->file, "C_KEY", problem);
    DataLibraryWriter::write(_tree, key, out / LibraryLayout::url(LibraryLayout::DATA_LIBRARY));
}

void BuildSteps::atlas(const std::string& atlas, const std::string& variant, const fs::path& work) const {
    AtlasCompiler::compile(_tree, atlas, graphicsVariant(variant), work);
}

void BuildSteps::graphics(const std::string& variant, const fs::path& work, const fs::path& out) const {
    const std::string name = graphicsVariant(variant).library();
    // Only this variant's work folder is listed, so the catalogue is built without the other
    // variant's.
    const LibraryCatalogue catalogue(_tree, {{variant, work}});
    LibraryWriter::writeGraphics(catalogue.library(name), work, out / LibraryLayout::url(name));
}

void BuildSteps::audio(const fs::path& out) const {
    const std::string name(LibraryLayout::AUDIO_LIBRARY);
    LibraryWriter::writeAudio(_tree, LibraryCatalogue(_tree, {}).library(name), out / LibraryLayout::url(name));
}

void BuildSteps::config(const fs::path& graphicsWork, const fs::path& out) const {
    LibraryCatalogue::GraphicsWork work;
    for (const auto& variant : LibraryLayout::GRAPHICS) work.emplace(variant.name, graphicsWork / variant.name);
    ConfigWriter::write(_tree, LibraryCatalogue(_tree, work), out);
}

void BuildSteps::splash(const fs::path& source) const {
    FileIo::write(source, SplashEmbedder::source(_tree));
}

bool BuildSteps::check(std::ostream& report) const {
    // The settings are loaded first, as an argument, so an exception from loading them reaches the
    // caller and adds no line to the report.
    const Diagnostics diagnostics = AssetChecker::check(_tree, settings());
    for (const auto& error : diagnostics.errors()) report << "error: " << error << '\n';
    return diagnostics.ok();
}

Settings BuildSteps::settings() const {
    return Settings::load(_tree.cfgFile("settings.xml"), Settings::overrideFromEnvironment());
}

LibraryLayout::GraphicsVariant BuildSteps::graphicsVariant(const std::string& name) {
    const auto variant = LibraryLayout::graphicsVariant(name);
    if (!variant) throw AssetError("unknown graphics variant \"" + name + "\" (expected med or low)");
    return *variant;
}

}   // namespace assetc
