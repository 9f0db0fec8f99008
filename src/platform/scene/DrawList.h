#pragma once
#include "platform/scene/BlendMode.h"
#include "platform/scene/Rectangle.h"

#include <SDL_render.h>

#include <vector>

namespace platform::scene {

class ConcreteTexture;

// One run of quads that share a texture, a blend mode, a smoothing flag and a clip rectangle; a backend
// draws it with a single geometry call. Vertices come four per quad: top-left, top-right, bottom-left,
// bottom-right.
struct Batch {
    const ConcreteTexture* texture = nullptr;   // null: untextured (coloured) quads
    BlendMode blendMode = BlendMode::NORMAL;
    bool smoothing = true;
    bool clipped = false;
    Rectangle clip;   // in target pixels; used when clipped
    int firstVertex = 0;
    int vertexCount = 0;

    bool sameState(const Batch& other) const {
        return texture == other.texture && blendMode == other.blendMode && smoothing == other.smoothing &&
               clipped == other.clipped && (!clipped || clip == other.clip);
    }
};

// The geometry of one frame (or of a flattened subtree, or of a render texture's pending draws): vertices
// in draw order and the batches that cut them up. Clearing keeps the capacity, so a steady frame allocates
// nothing.
struct DrawList {
    std::vector<SDL_Vertex> vertices;
    std::vector<Batch> batches;

    void clear() {
        vertices.clear();
        batches.clear();
    }
    int quadCount() const { return static_cast<int>(vertices.size() / 4); }
};

}   // namespace platform::scene
