#pragma once
#include "platform/scene/ResizableObject.h"
#include "platform/scene/ThreeSliceTextures.h"

#include <SDL_render.h>

#include <array>
#include <cstdint>

namespace platform::scene {

// An image cut in three along one direction: the caps keep their proportions (scaled to the image's
// thickness) and the middle stretches, so a button skin or a bar can take any length. Setting the width or
// height resizes the image instead of scaling it. The cuts count in the texture's full frame, so a trimmed
// texture draws its pixels where they lay in the frame and its transparent margins stay empty.
class ThreeSliceImage : public ResizableObject {
public:
    explicit ThreeSliceImage(const ThreeSliceTextures& textures = {});

    const ThreeSliceTextures& textures() const { return _textures; }
    void setTextures(const ThreeSliceTextures& textures);   // an empty image also takes the new texture's size

    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb);
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool smoothing) { _smoothing = smoothing; }

protected:
    void draw(Painter& painter, const RenderState& state) override;
    void boxResized() override { updateGeometry(); }

private:
    struct Span {
        double from = 0;
        double to = 0;
    };

    void updateGeometry();
    // One slice: the part `cut` of the frame placed over `place` of the box, drawing only what lies within the
    // stored pixels `stored` (all along the direction); `across` is where the stored pixels lie across the box.
    void setSlice(int slice, Span cut, Span place, Span stored, Span across);

    ThreeSliceTextures _textures;
    std::uint32_t _color = 0xFFFFFF;
    bool _smoothing = true;
    std::array<SDL_Vertex, 12> _vertices{};
};

}   // namespace platform::scene
