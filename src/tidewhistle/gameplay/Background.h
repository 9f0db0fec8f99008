#pragma once
#include "platform/scene/Image.h"
#include "platform/scene/Sprite.h"

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

namespace tidewhistle {

// The sky and sea behind the world: two sky rows that drift at a constant speed and two sea rows that follow the
// camera by parallax, each of two images that tile endlessly and cycle through the row's fixed pattern of textures.
class Background : public platform::scene::Sprite {
public:
    static constexpr double WIDTH = 1136;   // the base resolution's width: one image across

    // Sky speeds in units per second (negative: to the left); sea factors times the camera's x movement.
    explicit Background(double skyScrollSpeed1 = -30, double skyScrollSpeed2 = -20, double seaScrollFactor1 = -0.2,
                        double seaScrollFactor2 = -0.3);

    void adjustContent();                     // images scaled to the width, rows stacked from the top
    void reset();                             // counters and offsets back to 0, then laid out again
    void update(double dt, double cameraX);   // one scroll step: dt of scaled game time, the camera's target x
    void dispose() override;

private:
    struct Row {
        std::vector<platform::scene::Texture*> pattern;   // from atlas4; entries may be null when it lacks one
        std::unique_ptr<platform::scene::Image> a;
        std::unique_ptr<platform::scene::Image> b;
        int index = 0;       // how far the row has cycled through its pattern
        double lastTX = 0;   // a sea row's parallax offset at the previous step
    };

    static Row makeRow(std::initializer_list<std::string_view> pattern);
    static platform::scene::Texture* textureFor(const Row& row, int counter);
    static void scrollSky(Row& row, double dx);
    static void scrollSea(Row& row, double offset);
    // Each moves an image that has left the row on its side to the far side of the other image.
    static bool wrapLeft(Row& row, platform::scene::Image& image, const platform::scene::Image& other);
    static bool wrapRight(Row& row, platform::scene::Image& image, const platform::scene::Image& other);

    double _skyScrollSpeed1;
    double _skyScrollSpeed2;
    double _seaScrollFactor1;
    double _seaScrollFactor2;
    Row _sky1;
    Row _sky2;
    Row _sea1;
    Row _sea2;
};

}   // namespace tidewhistle
