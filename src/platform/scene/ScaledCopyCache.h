#pragma once
#include <SDL_render.h>

#include <vector>

namespace platform::scene {

// Keeps the scaled pictures of the copies that a software renderer drew in two frames running, cut to the part
// that shows, so that the same copy in the next frame is a plain blit. Each scaled copy otherwise makes SDL's
// software renderer allocate, clear and fill a picture of the copy's whole size, every frame. Pictures are made
// by SDL itself (a copy into a target texture), so they hold exactly the pixels it would scale; a picture not
// drawn in a frame is dropped at its end, and all of them together stay within a pixel budget.
class ScaledCopyCache {
public:
    // What a scaled copy is drawn from and to; `visible` is the part of `target` that shows, in target pixels.
    struct Copy {
        SDL_Texture* texture = nullptr;
        SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
        SDL_Rect source{};
        SDL_Rect target{};
        SDL_Rect visible{};

        bool samePicture(const Copy& other) const;
    };

    explicit ScaledCopyCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~ScaledCopyCache();
    ScaledCopyCache(const ScaledCopyCache&) = delete;
    ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

    // Draws the copy from its kept picture with the blend mode and colour the texture has now; false when there
    // is none yet (the caller draws it the plain way).
    bool draw(const Copy& copy);
    void setPixelBudget(long pixels) { _pixelBudget = pixels; }   // for pictures made from now on
    void endFrame();                                              // drops the pictures this frame did not draw
    void forget(SDL_Texture* texture);                            // the texture goes: so do its pictures

private:
    struct Picture {
        Copy copy;
        SDL_Texture* scaled = nullptr;
        bool used = false;
    };

    Picture* find(const Copy& copy);
    Picture* make(const Copy& copy);
    template <typename Predicate>
    void dropWhere(Predicate dropped);

    SDL_Renderer* _renderer;
    long _pixelBudget = 0;
    long _pixels = 0;
    std::vector<Picture> _pictures;
    std::vector<Copy> _seen;       // drawn the plain way this frame
    std::vector<Copy> _seenLast;   // and in the frame before
};

}   // namespace platform::scene
