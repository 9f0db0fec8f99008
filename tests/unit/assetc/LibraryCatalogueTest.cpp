/*
 * Checks how built atlas pages become entries of the graphics libraries, one library per variant.
 * Tests write empty atlas XML files under work/ in place of a real build, construct the catalogue
 * with the variants they want, and read back its entries or its fault.
 */
#include "AssetFixture.h"

#include "assetc/LibraryCatalogue.h"
#include "assetc/LibraryLayout.h"

namespace assetc::test {
namespace {

class LibraryCatalogueFixture : public AssetFixture {
protected:
    void SetUp() override {
        // One picture in art/atlas9 is what makes the catalogue expect an atlas9 page for each
        // variant asked for.
        write("art/atlas9/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
    }

    // The atlas entries of a graphics library, as "name file xml".
    static std::vector<std::string> atlasEntries(const LibraryCatalogue::Library& library) {
        std::vector<std::string> entries;
        for (const auto& entry : library.entries)
            if (entry.kind == LibraryCatalogue::Entry::Kind::TextureAtlas)
                entries.push_back(entry.name + " " + entry.file + " " + entry.xml);
        return entries;
    }
};

TEST_F(LibraryCatalogueFixture, EveryPageBuiltIsAnAtlasEntryOfTheAtlasName) {
    // The med variant gets a second page and low does not, so a page leaking between variants
    // would show.
    for (const char* page : {"med/atlases/atlas9.xml", "med/atlases/atlas9.1.xml", "low/atlases/atlas9.xml"})
        write(std::string("work/") + page, "<TextureAtlas/>");
    const LibraryCatalogue catalogue(SourceTree(folder()),
                                     {{"med", folder() / "work/med"}, {"low", folder() / "work/low"}});
    EXPECT_EQ(atlasEntries(catalogue.library("library_graphics_med")),
              (std::vector<std::string>{"atlas9 atlases/atlas9.png atlases/atlas9.xml",
                                        "atlas9 atlases/atlas9.1.png atlases/atlas9.1.xml"}));
    EXPECT_EQ(atlasEntries(catalogue.library("library_graphics_low")),
              (std::vector<std::string>{"atlas9 atlases/atlas9.png atlases/atlas9.xml"}));
    // The second page keeps the plain atlas name; only its file names carry the ".1".
    const std::string xml = catalogue.assetsXml();
    EXPECT_NE(xml.find(R"(<textureAtlas name="atlas9" file="atlases/atlas9.1.png" xml="atlases/atlas9.1.xml" />)"),
              std::string::npos)
        << xml;
}

TEST_F(LibraryCatalogueFixture, AnAtlasNotYetBuiltIsAFaultOnlyForTheVariantsAsked) {
    write("work/med/atlases/atlas9.xml", "<TextureAtlas/>");
    // The fault comes from the constructor, before a library is asked for.
    expectFault(
        [&] {
            LibraryCatalogue(SourceTree(folder()), {{"low", folder() / "work/low"}});
        },
        {"work/low/atlases/atlas9.xml", "atlas9", "not built"});
    const LibraryCatalogue med(SourceTree(folder()), {{"med", folder() / "work/med"}});
    EXPECT_EQ(atlasEntries(med.library("library_graphics_med")).size(), 1u);
    // A variant left out at construction has no library, so asking for it is a fault as well.
    expectFault([&] { med.library("library_graphics_low"); }, {"library_graphics_low"});
}

}   // namespace
}   // namespace assetc::test
