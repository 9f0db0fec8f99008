#pragma once
#include "platform/scene/Texture.h"

#include <cstdint>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace platform::scene {

class SdlRenderBackend;

// A whole image: its pixel size, where its pixels come from (PNG bytes decoded on demand, or none for an
// empty or render texture) and, once a renderer drew it, the GPU texture that the SDL backend made for it.
class ConcreteTexture : public Texture {
public:
    // A transparent texture of the given pixel size.
    ConcreteTexture(int pixelWidth, int pixelHeight, double scale);
    ConcreteTexture(std::vector<std::uint8_t> pngBytes, int pixelWidth, int pixelHeight, double scale);
    ~ConcreteTexture() override;

    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }
    virtual bool isRenderTarget() const { return false; }

    // Decodes the PNG bytes into a new surface that the caller frees; null for textures without pixels
    // or bytes that do not decode (reported once).
    SDL_Surface* decodePixels() const;

    // Reads width and height from a PNG header; false when the bytes are no PNG.
    static bool readPngSize(const std::vector<std::uint8_t>& bytes, int& width, int& height);

private:
    friend class SdlRenderBackend;

    int _pixelWidth;
    int _pixelHeight;
    std::vector<std::uint8_t> _png;
    // Made by the SDL backend on first draw; owned by it, destroyed when either the texture or it goes.
    mutable SDL_Texture* _gpuTexture = nullptr;
    mutable SdlRenderBackend* _gpuOwner = nullptr;
    mutable int _gpuScaleMode = -1;
    mutable bool _gpuFailed = false;   // reported once, not retried every frame
};

}   // namespace platform::scene
