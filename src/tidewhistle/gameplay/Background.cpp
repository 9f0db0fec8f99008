#include "tidewhistle/gameplay/Background.h"

#include "platform/scene/Texture.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/display/GameAtlases.h"

#include <algorithm>
#include <map>

namespace tidewhistle {

using platform::scene::Image;
using platform::scene::Texture;

Background::Background(double skyScrollSpeed1, double skyScrollSpeed2, double seaScrollFactor1, double seaScrollFactor2)
    : _skyScrollSpeed1(skyScrollSpeed1), _skyScrollSpeed2(skyScrollSpeed2), _seaScrollFactor1(seaScrollFactor1),
      _seaScrollFactor2(seaScrollFactor2), _sky1(makeRow({"sky1_a", "sky1_a"})), _sky2(makeRow({"sky2_a", "sky2_a"})),
      _sea1(makeRow({"sea1_a", "sea1_a", "sea1_b", "sea1_a", "sea1_b", "sea1_a", "sea1_a", "sea1_b"})),
      _sea2(makeRow({"sea2_a", "sea2_b", "sea2_b", "sea2_a", "sea2_a", "sea2_b", "sea2_a", "sea2_b"})) {
    for (Row* row : {&_sky1, &_sea1, &_sky2, &_sea2}) {   // back to front
        addChild(row->a.get());
        addChild(row->b.get());
    }
    adjustContent();
}

// Image a starts on the pattern's first texture, image b on its second; both drawn opaque.
Background::Row Background::makeRow(std::initializer_list<std::string_view> pattern) {
    Row row;
    std::map<std::string_view, Texture*> looked;
    for (std::string_view name : pattern) {
        auto [at, fresh] = looked.try_emplace(name, nullptr);
        if (fresh) at->second = GameAtlases::texture(Constants::ATLAS_4, name);
        row.pattern.push_back(at->second);
    }
    row.a = std::make_unique<Image>(textureFor(row, 0));
    row.b = std::make_unique<Image>(textureFor(row, 1));
    // Touchable, so that the run's steering touches land on the backdrop; a backdrop that takes none says so itself.
    for (Image* image : {row.a.get(), row.b.get()}) image->setBlendMode(platform::scene::BlendMode::NONE);
    return row;
}

// A counter below 0 counts as 0; the pattern repeats.
Texture* Background::textureFor(const Row& row, int counter) {
    const auto at = static_cast<std::size_t>(std::max(counter, 0)) % row.pattern.size();
    return row.pattern[at];
}

// The first sky texture's width sets the scale of every image.
void Background::adjustContent() {
    const Texture* first = _sky1.pattern.front();
    const double s = first && first->width() > 0 ? WIDTH / first->width() : 1;
    double y = 0;
    for (Row* row : {&_sky1, &_sky2, &_sea1, &_sea2}) {   // top to bottom
        for (Image* image : {row->a.get(), row->b.get()}) {
            image->setScale(s);
            image->setY(y);
        }
        row->a->setX(0);
        row->b->setX(WIDTH);
        y += row->a->height();
    }
}

void Background::reset() {
    for (Row* row : {&_sky1, &_sky2, &_sea1, &_sea2}) {
        row->index = 0;
        row->lastTX = 0;
    }
    adjustContent();
}

void Background::update(double dt, double cameraX) {
    scrollSky(_sky1, _skyScrollSpeed1 * dt);
    scrollSky(_sky2, _skyScrollSpeed2 * dt);
    scrollSea(_sea1, cameraX * _seaScrollFactor1);
    scrollSea(_sea2, cameraX * _seaScrollFactor2);
}

// The sky drifts one way only, so its images wrap only to the left.
void Background::scrollSky(Row& row, double dx) {
    row.a->setX(row.a->x() + dx);
    row.b->setX(row.b->x() + dx);
    wrapLeft(row, *row.a, *row.b);
    wrapLeft(row, *row.b, *row.a);
}

void Background::scrollSea(Row& row, double offset) {
    const double dx = offset - row.lastTX;
    row.lastTX = offset;
    row.a->setX(row.a->x() + dx);
    row.b->setX(row.b->x() + dx);
    if (!wrapLeft(row, *row.a, *row.b)) wrapRight(row, *row.a, *row.b);
    if (!wrapLeft(row, *row.b, *row.a)) wrapRight(row, *row.b, *row.a);
}

// Gone out on the left: to the right of the other image, with the row's next texture.
bool Background::wrapLeft(Row& row, Image& image, const Image& other) {
    if (image.x() > -WIDTH) return false;
    image.setX(other.x() + WIDTH);
    image.setTexture(textureFor(row, ++row.index));
    return true;
}

// Gone out on the right (the camera went back): to the left of the other image, with the previous texture.
bool Background::wrapRight(Row& row, Image& image, const Image& other) {
    if (image.x() <= WIDTH) return false;
    image.setX(other.x() - WIDTH);
    image.setTexture(textureFor(row, --row.index));
    return true;
}

void Background::dispose() {
    for (Row* row : {&_sky1, &_sky2, &_sea1, &_sea2})
        for (Image* image : {row->a.get(), row->b.get()}) {
            image->removeFromParent();
            image->dispose();
        }
    Sprite::dispose();
}

}   // namespace tidewhistle
