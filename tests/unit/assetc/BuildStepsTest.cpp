/*
 * Builds the game's assets once into a temporary folder and checks that the written parts agree
 * with each other. The tests take the names from the built cfg/assets.xml and cfg/audio.xml and
 * look for them in the library zips beside these. They only read the shared output, so their order
 * does not matter.
 */
#include "AssetFixture.h"

#include "assetc/BuildSteps.h"
#include "assetc/LibraryLayout.h"

#include <algorithm>

namespace assetc::test {
namespace {

// Runs every build step over the game's sources into one output folder, as the build does.
class BuiltAssets : public ::testing::Test {
protected:
    // The order counts: the atlases of a variant are compiled into its work folder before the
    // graphics step is given that folder, and the configuration comes last, when the other steps
    // have filled the output.
    static void SetUpTestSuite() {
        folder = new AssetFixture::Folder();
        const BuildSteps steps(AssetFixture::realSources());
        steps.data(out());
        for (const auto& variant : LibraryLayout::GRAPHICS) {
            const auto work = folder->path() / "work" / variant.name;
            for (const auto& atlas : SourceTree(AssetFixture::realSources()).atlases())
                steps.atlas(atlas, std::string(variant.name), work);
            steps.graphics(std::string(variant.name), work, out());
        }
        steps.audio(out());
        steps.config(folder->path() / "work", out());
    }
    static void TearDownTestSuite() { delete folder; }
    static std::filesystem::path out() { return folder->path() / "assets"; }

    static inline AssetFixture::Folder* folder = nullptr;
};

TEST_F(BuiltAssets, EachLibraryZipHoldsExactlyTheEntriesThatAssetsXmlLists) {
    pugi::xml_document catalogue;
    ASSERT_TRUE(catalogue.load_file((out() / "cfg/assets.xml").c_str()));
    std::vector<std::string> libraries;
    for (const auto& library : catalogue.child("assets").children("library")) {
        libraries.push_back(library.attribute("name").value());
        const auto zip = out() / library.attribute("url").value();
        std::vector<std::string> listed;
        for (const auto& entry : library.children()) {
            listed.push_back(entry.attribute("file").value());
            // An entry with an xml attribute stands for two files in the zip, such as an image and
            // its descriptor, so both names go into the list.
            if (entry.attribute("xml")) listed.push_back(entry.attribute("xml").value());
        }
        auto stored = AssetFixture::zipNames(zip);
        // Sorting makes the order in the zip irrelevant, while duplicates still count: a file
        // stored twice but listed once fails.
        std::sort(listed.begin(), listed.end());
        std::sort(stored.begin(), stored.end());
        EXPECT_EQ(stored, listed) << zip;
    }
    // Also catches a catalogue without libraries, for which the loop above would check nothing.
    // The order of the names is part of the expectation.
    EXPECT_EQ(libraries, (std::vector<std::string>{"library_data", "library_graphics_med", "library_graphics_low",
                                                   "library_audio"}));
}

TEST_F(BuiltAssets, EveryAudioItemHasItsSoundInTheAudioLibrary) {
    pugi::xml_document audio;
    ASSERT_TRUE(audio.load_file((out() / "cfg/audio.xml").c_str()));
    const auto zip = out() / LibraryLayout::url(LibraryLayout::AUDIO_LIBRARY);
    // The zip entry's name is derived from the item's name, for sounds and any other kind of child
    // alike.
    for (const auto& item : audio.child("audio").children())
        EXPECT_TRUE(AssetFixture::zipEntry(zip, LibraryLayout::soundFile(item.attribute("name").value())))
            << item.attribute("name").value();
}

}   // namespace
}   // namespace assetc::test
