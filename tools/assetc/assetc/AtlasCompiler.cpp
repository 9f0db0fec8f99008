/*
 * Draws the SVGs of an atlas in parallel, adds the glyph pages of its fonts as further sprites,
 * packs them all together and writes an image and a descriptor for each page. Fonts have to join
 * before packing so that they share pages with the art. Leftover pages go last, once the new page
 * count is known.
 */
#include "assetc/AtlasCompiler.h"

#include "assetc/BitmapFont.h"
#include "assetc/FileIo.h"
#include "assetc/FontSpec.h"
#include "assetc/PngEncoder.h"
#include "assetc/SvgRasterizer.h"
#include "assetc/TextureAtlas.h"

#include <future>
#include <vector>

namespace assetc {

namespace fs = std::filesystem;

void AtlasCompiler::compile(const SourceTree& tree, const std::string& atlas, LibraryLayout::GraphicsVariant variant,
                            const fs::path& workFolder) {
    // Rasterising is the slow part and each SVG stands alone, so they are drawn side by side.
    std::vector<std::future<Sprite>> drawn;
    for (const auto& svg : tree.atlasArt(atlas))
        drawn.push_back(std::async(std::launch::async, [svg, variant] {
            return Sprite::trimmed(svg.stem().string(), SvgRasterizer::rasterize(svg, variant.scale));
        }));
    std::vector<Sprite> sprites;
    sprites.reserve(drawn.size());
    // Collecting in launch order keeps the sprites in the order of atlasArt(), whichever task ends
    // first. get() also rethrows an exception from its task here.
    for (auto& sprite : drawn) sprites.push_back(sprite.get());

    if (fs::exists(tree.fontCatalogue()))
        for (const auto& spec : FontSpec::readCatalogue(tree.fontCatalogue())) {
            if (spec.atlas != atlas) continue;
            BitmapFont font = BitmapFont::render(spec, variant.scale);
            FileIo::write(workFolder / LibraryLayout::fontDescriptor(spec.name), font.descriptor());
            // The font descriptor counts glyph positions from the corner of the page, so trimming
            // its empty edges would shift them.
            sprites.push_back(Sprite::untrimmed(spec.pageName(), font.page()));
        }

    const TextureAtlas packed = TextureAtlas::pack(atlas, std::move(sprites));
    for (std::size_t page = 0; page < packed.pageCount(); ++page) {
        const fs::path image = workFolder / LibraryLayout::atlasImage(atlas, page);
        FileIo::write(image, PngEncoder::encode(packed.page(page)));
        FileIo::write(workFolder / LibraryLayout::atlasDescriptor(atlas, page),
                      packed.descriptor(page, image.filename().string()));
    }
    removePagesFrom(workFolder, atlas, packed.pageCount());
}

// The catalogue lists the pages it finds, so pages of an earlier, larger build must not stay behind.
void AtlasCompiler::removePagesFrom(const fs::path& workFolder, const std::string& atlas, std::size_t first) {
    // Stops at the first number that has neither file. With one page now and three before, it
    // removes pages 1 and 2 and ends at 3. Both removals run before the test, so a lone image or
    // descriptor goes too.
    for (std::size_t page = first;; ++page) {
        const bool image = fs::remove(workFolder / LibraryLayout::atlasImage(atlas, page));
        const bool descriptor = fs::remove(workFolder / LibraryLayout::atlasDescriptor(atlas, page));
        if (!image && !descriptor) return;
    }
}

}   // namespace assetc
