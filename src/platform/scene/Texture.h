#pragma once
#include "platform/scene/Rectangle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::scene {

class ConcreteTexture;

// A rectangle of pixels that images draw: either a whole GPU-side image (ConcreteTexture) or a region of
// another texture (SubTexture). Sizes are in points (pixels / scale) and are known without a renderer.
class Texture {
public:
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture() = default;

    // Size as laid out: the frame's size for a trimmed texture, else the region's.
    double width() const { return _frame ? _frame->width : _regionWidth; }
    double height() const { return _frame ? _frame->height : _regionHeight; }
    // Size of the pixels actually stored for this texture (without the trimmed margins), in points.
    double regionWidth() const { return _regionWidth; }
    double regionHeight() const { return _regionHeight; }
    double nativeWidth() const { return width() * _scale; }
    double nativeHeight() const { return height() * _scale; }
    double scale() const { return _scale; }

    // Where the stored pixels sit inside the laid-out size: x, y are minus the trim offsets.
    const std::optional<Rectangle>& frame() const { return _frame; }
    // This texture's area inside its root, in the root's 0..1 texture coordinates.
    const Rectangle& rootUv() const { return _rootUv; }
    ConcreteTexture* root() const { return _root; }

    // A texture showing `region` (points of `parent`) of the parent, optionally trimmed with `frame`.
    static std::unique_ptr<Texture> fromTexture(Texture& parent, const Rectangle& region,
                                                std::optional<Rectangle> frame = std::nullopt);
    // A transparent texture of the given size in points.
    static std::unique_ptr<ConcreteTexture> empty(double width, double height, double scale = 1);
    // A texture from PNG file bytes; its size comes from the header, the pixels are decoded on first draw.
    // Null, with a message naming `sourceName`, when the bytes are no PNG.
    static std::unique_ptr<ConcreteTexture> fromPngBytes(std::vector<std::uint8_t> bytes, double scale,
                                                         std::string_view sourceName);

protected:
    Texture(ConcreteTexture* root, double regionWidth, double regionHeight, double scale, Rectangle rootUv,
            std::optional<Rectangle> frame);

private:
    ConcreteTexture* _root;   // the texture itself for a concrete one
    double _regionWidth;
    double _regionHeight;
    double _scale;
    Rectangle _rootUv;
    std::optional<Rectangle> _frame;
};

}   // namespace platform::scene
