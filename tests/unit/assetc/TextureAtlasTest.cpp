/*
 * Packs generated sprites into atlas pages and checks the result from outside, through the page
 * images and their XML descriptors. sprite() gives a sprite a red value that identifies it, and
 * placements() collects the positions from all descriptors. The main test then looks up those
 * positions in the page images and compares colours. A second test checks that a sprite too large
 * for a page is named in the error.
 */
#include "assetc/TextureAtlas.h"
#include "assetc/AssetError.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>

namespace assetc::test {
namespace {

// A sprite of one opaque colour, its red channel telling which sprite it is.
Sprite sprite(const std::string& name, int width, int height, std::uint8_t red) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = image.pixel(x, y);
            pixel[0] = red;
            pixel[3] = 255;
        }
    return {name, image, {0, 0, width, height}};
}

struct Placed {
    std::size_t page;
    Rect area;
};

// Where each name lies, read back from every page's descriptor.
std::map<std::string, Placed> placements(const TextureAtlas& atlas) {
    std::map<std::string, Placed> result;
    for (std::size_t page = 0; page < atlas.pageCount(); ++page) {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(atlas.descriptor(page, "p.png").c_str()));
        for (const auto& node : document.child("TextureAtlas").children("SubTexture")) {
            const std::string name = node.attribute("name").value();
            // Checked before the assignment below, which would overwrite the earlier position and
            // hide the duplicate.
            EXPECT_FALSE(result.count(name)) << name << " is on two pages";
            result[name] = {page,
                            {node.attribute("x").as_int(), node.attribute("y").as_int(),
                             node.attribute("width").as_int(), node.attribute("height").as_int()}};
        }
    }
    return result;
}

bool overlap(const Rect& a, const Rect& b) {
    // Edges that only touch do not overlap: with a at x 0 and width 20, and b at x 20, the test 20
    // < 0 + 20 is false.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(AtlasPages, WhatDoesNotFitOnePageGoesOnMorePagesEachNameOnceWithItsPixels) {
    struct Case {
        int maxSide;
        std::size_t pages;
    };
    // Twelve sprites of 20 x 20 and one of 40 x 12, each with 2 px of padding: all on one page of 128; four coins
    // a page of 64, the bar in the room left below the first four; four coins a page of 48 and the bar alone.
    for (const auto& c : {Case{128, 1}, Case{64, 3}, Case{48, 4}}) {
        std::vector<Sprite> sprites;
        for (int i = 0; i < 12; ++i)
            sprites.push_back(sprite("coin_" + std::to_string(10 + i), 20, 20, static_cast<std::uint8_t>(10 + i)));
        sprites.push_back(sprite("bar", 40, 12, 200));

        const TextureAtlas atlas = TextureAtlas::pack("atlas2", sprites, c.maxSide);
        EXPECT_EQ(atlas.pageCount(), c.pages) << c.maxSide;
        const auto placed = placements(atlas);
        // With duplicates already caught in placements(), an equal count means no sprite was lost.
        ASSERT_EQ(placed.size(), sprites.size()) << c.maxSide;
        for (const auto& [name, where] : placed) {
            const Image& page = atlas.page(where.page);
            EXPECT_TRUE(page.width() <= c.maxSide && page.height() <= c.maxSide) << c.maxSide;
            EXPECT_TRUE(where.area.x >= TextureAtlas::PADDING && where.area.y >= TextureAtlas::PADDING &&
                        where.area.x + where.area.width <= page.width() &&
                        where.area.y + where.area.height <= page.height())
                << c.maxSide << " " << name;
            // Skips the five characters of "coin_", so coin_17 gives 17. The bar's 200 lies
            // outside the coins' 10 to 21.
            const std::uint8_t red = name == "bar" ? 200 : static_cast<std::uint8_t>(std::stoi(name.substr(5)));
            EXPECT_EQ(page.pixel(where.area.x, where.area.y)[0], red) << c.maxSide << " " << name;
            // Together with the first pixel this covers two opposite corners, so a shifted or
            // cropped copy shows up.
            EXPECT_EQ(page.pixel(where.area.x + where.area.width - 1, where.area.y + where.area.height - 1)[0], red)
                << c.maxSide << " " << name;
            for (const auto& [other, there] : placed) {
                if (other != name && there.page == where.page) {
                    EXPECT_FALSE(overlap(where.area, there.area)) << c.maxSide << " " << name << " / " << other;
                }
            }
        }
    }
}

TEST(AtlasPages, ASpriteLargerThanAPageIsReportedByName) {
    try {
        // 61 px alone is less than 64, but 2 px of padding on both sides make it 65. The small
        // sprite fits, so the error has to pick out the right name.
        TextureAtlas::pack("atlas2", {sprite("a", 8, 8, 1), sprite("sail", 61, 8, 2)}, 64);
        ADD_FAILURE() << "packed";
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("atlas2: sail: is larger than a page of 64 x 64"), std::string::npos)
            << error.what();
    }
}

}   // namespace
}   // namespace assetc::test
