/*
 * Replaces repeated scaled copies by plain blits of a picture scaled once. The first request for a
 * picture is only noted and draw returns false, having drawn nothing; if the previous frame noted
 * it too, make renders it and draw uses it from then on. endFrame closes each frame: it drops
 * pictures that went unused and turns this frame's notes into the last frame's. forget clears all
 * that refers to a source texture.
 */
#include "platform/scene/ScaledCopyCache.h"

#include <algorithm>
#include <utility>

namespace platform::scene {
namespace {

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

long area(const SDL_Rect& r) {
    return static_cast<long>(r.w) * r.h;
}

}   // namespace

// Where the copy lands does not matter, only the picture: the same source scaled to the same size, cut the same.
bool ScaledCopyCache::Copy::samePicture(const Copy& other) const {
    // Measured from the target's corner: a target at x 100 seen from 110 and one at 200 seen from
    // 210 both cut off 10 columns, so a moving sprite keeps its picture.
    const SDL_Rect cut{visible.x - target.x, visible.y - target.y, visible.w, visible.h};
    const SDL_Rect otherCut{other.visible.x - other.target.x, other.visible.y - other.target.y, other.visible.w,
                            other.visible.h};
    return texture == other.texture && scaleMode == other.scaleMode && sameRect(source, other.source) &&
           target.w == other.target.w && target.h == other.target.h && sameRect(cut, otherCut);
}

ScaledCopyCache::~ScaledCopyCache() {
    // Has to run while the renderer still exists, since SDL frees a renderer's textures along with
    // it.
    for (const Picture& picture : _pictures) SDL_DestroyTexture(picture.scaled);
}

bool ScaledCopyCache::draw(const Copy& copy) {
    Picture* picture = find(copy);
    if (!picture) {
        const bool again = std::any_of(_seenLast.begin(), _seenLast.end(),
                                       [&copy](const Copy& seen) { return seen.samePicture(copy); });
        picture = again ? make(copy) : nullptr;
    }
    if (!picture) {
        // Also reached when make fails, so a picture that did not fit is tried again next frame if
        // it is still wanted.
        _seen.push_back(copy);
        return false;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    // Blend mode and tint are read on each draw and are no part of the match, so a fading sprite
    // reuses one picture.
    SDL_GetTextureBlendMode(copy.texture, &mode);
    SDL_GetTextureColorMod(copy.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(copy.texture, &a);
    SDL_SetTextureBlendMode(picture->scaled, mode);
    SDL_SetTextureColorMod(picture->scaled, r, g, b);
    SDL_SetTextureAlphaMod(picture->scaled, a);
    SDL_RenderCopy(_renderer, picture->scaled, nullptr, &copy.visible);
    picture->used = true;
    return true;
}

ScaledCopyCache::Picture* ScaledCopyCache::find(const Copy& copy) {
    const auto found = std::find_if(_pictures.begin(), _pictures.end(),
                                    [&copy](const Picture& picture) { return picture.copy.samePicture(copy); });
    return found == _pictures.end() ? nullptr : &*found;
}

// The texture's copy drawn into a target texture of its format and the visible size, shifted so that only that
// part lands in it, with no blending or colour: SDL scales and cuts it as it would on the screen, into a picture
// of the very pixel format it blits from there.
ScaledCopyCache::Picture* ScaledCopyCache::make(const Copy& copy) {
    // With a budget of 1000 pixels and 900 in use, a 20 x 10 picture is refused; one of 100 pixels
    // still fits.
    if (_pixels + area(copy.visible) > _pixelBudget) return nullptr;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(copy.texture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* scaled =
        SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, copy.visible.w, copy.visible.h);
    if (!scaled) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(copy.texture, &mode);
    SDL_GetTextureColorMod(copy.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(copy.texture, &a);
    // Blending would mix in the new target's undefined content, and a tint baked in here would be
    // applied a second time by draw.
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(copy.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(copy.texture, 255);
    // Remembered because drawing may itself be going into a texture, which has to be the target
    // again afterwards.
    SDL_Texture* screen = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, scaled);
    // With the target at x 100 and the visible part at 110 this starts at -10, so the hidden 10
    // columns fall outside the picture.
    const SDL_Rect shifted{copy.target.x - copy.visible.x, copy.target.y - copy.visible.y, copy.target.w,
                           copy.target.h};
    SDL_RenderCopy(_renderer, copy.texture, &copy.source, &shifted);
    SDL_SetRenderTarget(_renderer, screen);
    // The source belongs to the caller, and draw reads these values right after this to pass them
    // on.
    SDL_SetTextureBlendMode(copy.texture, mode);
    SDL_SetTextureColorMod(copy.texture, r, g, b);
    SDL_SetTextureAlphaMod(copy.texture, a);
    _pixels += area(copy.visible);
    _pictures.push_back({copy, scaled, false});
    return &_pictures.back();
}

void ScaledCopyCache::endFrame() {
    // The exchange reads the flag and resets it in one step: a used picture survives and must be
    // used again in the next frame.
    dropWhere([](Picture& picture) { return !std::exchange(picture.used, false); });
    std::swap(_seen, _seenLast);
    _seen.clear();
}

void ScaledCopyCache::forget(SDL_Texture* texture) {
    dropWhere([texture](const Picture& picture) { return picture.copy.texture == texture; });
    // The notes match by pointer, so a new texture at the same address could pass for the old one
    // if they stayed.
    std::erase_if(_seen, [texture](const Copy& seen) { return seen.texture == texture; });
    std::erase_if(_seenLast, [texture](const Copy& seen) { return seen.texture == texture; });
}

template <typename Predicate>
void ScaledCopyCache::dropWhere(Predicate dropped) {
    std::erase_if(_pictures, [this, &dropped](Picture& picture) {
        if (!dropped(picture)) return false;
        // Each picture removed frees its texture and returns its pixels to the budget together,
        // keeping _pixels equal to the sum over the list.
        SDL_DestroyTexture(picture.scaled);
        _pixels -= area(picture.copy.visible);
        return true;
    });
}

}   // namespace platform::scene
