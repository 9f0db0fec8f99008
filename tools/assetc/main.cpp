// assetc: compiles the asset sources of Tide Whistle into the libraries and cfg files the game loads.
// Each subcommand is one build step; --check only checks the sources.
#include "assetc/AssetError.h"
#include "assetc/BuildSteps.h"
#include "platform/codec/Report.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

namespace {

// The command line and the one step it asks for; a fault of a step is an exception that main reports.
int run(int argc, char** argv) {
    CLI::App app{"Tide Whistle asset compiler"};
    std::filesystem::path source = "assets";
    // Several subcommands bind these same variables. That works because at most one subcommand is
    // accepted per run, so only its options fill them.
    std::filesystem::path out, work, cpp;
    std::string atlas, variant;
    bool checkOnly = false;
    // The check runs on a value given on the command line, not on the default "assets". Both
    // options here belong to the app itself, so they go before the subcommand name.
    app.add_option("--source", source, "folder of the asset sources")->check(CLI::ExistingDirectory);
    app.add_flag("--check", checkOnly, "check the sources and report every missing name or malformed entry");

    auto* data = app.add_subcommand("data", "build libraries/library_data.zip");
    data->add_option("--out", out, "assets output folder")->required();
    auto* atlasStep = app.add_subcommand("atlas", "build one atlas (and its fonts) into a work folder");
    atlasStep->add_option("--atlas", atlas, "atlas name, a folder under art/")->required();
    atlasStep->add_option("--variant", variant, "med (scale 1) or low (scale 0.5)")->required();
    atlasStep->add_option("--work", work, "work folder of the variant")->required();
    auto* graphics = app.add_subcommand("graphics", "pack a graphics library from its work folder");
    graphics->add_option("--variant", variant, "med or low")->required();
    graphics->add_option("--work", work, "work folder of the variant")->required();
    graphics->add_option("--out", out, "assets output folder")->required();
    auto* audio = app.add_subcommand("audio", "synthesise the sounds into libraries/library_audio.zip");
    audio->add_option("--out", out, "assets output folder")->required();
    auto* cfg = app.add_subcommand("cfg", "write cfg/*.xml and texts/en.json");
    cfg->add_option("--work", work, "graphics work folder, holding the work folder of each variant")->required();
    cfg->add_option("--out", out, "assets output folder")->required();
    auto* splash = app.add_subcommand("splash", "write the splash bitmaps as a C++ source");
    splash->add_option("--cpp", cpp, "the source file to write")->required();
    // Zero subcommands must be allowed so that --check can stand alone; "assetc data --out x cfg"
    // is refused.
    app.require_subcommand(0, 1);
    // On a parse error or --help this macro prints the text and returns from run() with CLI11's
    // exit code, so nothing below runs.
    CLI11_PARSE(app, argc, argv);

    // Created after parsing, because source holds its final value only then.
    const assetc::BuildSteps steps(source);
    // Tested before the dispatch, so "assetc --check data --out x" checks the sources and builds
    // nothing. The exit code is 0 when check() returns true and 1 otherwise.
    if (checkOnly) return steps.check(std::cerr) ? 0 : 1;
    if (data->parsed())
        steps.data(out);
    else if (atlasStep->parsed())
        steps.atlas(atlas, variant, work);
    else if (graphics->parsed())
        steps.graphics(variant, work, out);
    else if (audio->parsed())
        steps.audio(out);
    else if (cfg->parsed())
        steps.config(work, out);
    else if (splash->parsed())
        steps.splash(cpp);
    else {
        // Reached when neither --check nor a subcommand was given; 2 tells this apart from the 1
        // of a failed check or step.
        std::cerr << app.help();
        return 2;
    }
    return 0;
}

}   // namespace

int main(int argc, char** argv) {
    // Set before run(), so that it is in place for whatever a step or the handler below reports.
    platform::codec::setReportProgram("assetc");
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        platform::codec::report("error", error.what());
        return 1;
    }
}
