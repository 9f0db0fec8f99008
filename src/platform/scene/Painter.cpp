/*
 * Bakes transform and alpha into each vertex as it is appended, so the draw list needs no matrices
 * later. Batches index into one shared vertex array and follow drawing order. Cached lists go back
 * through addQuads, so their quads can join the batches of directly drawn ones.
 */
#include "platform/scene/Painter.h"

#include <cmath>

namespace platform::scene {

Batch& Painter::batchFor(const Batch& key) {
    auto& batches = _target.batches;
    // Only the last batch may grow: joining an earlier one would change the drawing order and
    // break its contiguous vertex range.
    if (batches.empty() || !batches.back().sameState(key)) {
        Batch batch = key;
        batch.firstVertex = static_cast<int>(_target.vertices.size());
        batch.vertexCount = 0;
        batches.push_back(batch);
    }
    return batches.back();
}

void Painter::appendTransformed(const RenderState& state, const SDL_Vertex* local, int vertexCount) {
    const Matrix& m = state.matrix;
    const bool opaque = state.alpha >= 1;
    for (int i = 0; i < vertexCount; ++i) {
        SDL_Vertex v = local[i];
        const float x = v.position.x;
        const float y = v.position.y;
        v.position.x = static_cast<float>(m.a * x + m.c * y + m.tx);
        v.position.y = static_cast<float>(m.b * x + m.d * y + m.ty);
        // Rounds to the nearest step: 255 at alpha 0.5 becomes 128.
        if (!opaque) v.color.a = static_cast<Uint8>(std::lround(v.color.a * state.alpha));
        _target.vertices.push_back(v);
    }
}

void Painter::addQuads(const RenderState& state, const SDL_Vertex* local, int vertexCount,
                       const ConcreteTexture* texture, bool smoothing) {
    // Leaving early keeps empty batches out of the list.
    if (vertexCount <= 0) return;
    Batch key;
    key.texture = texture;
    key.blendMode = state.blendMode;
    key.smoothing = smoothing;
    key.clipped = state.clipped;
    key.clip = state.clip;
    // The reference stays valid through the append, which adds vertices but no batches.
    Batch& batch = batchFor(key);
    appendTransformed(state, local, vertexCount);
    batch.vertexCount += vertexCount;
}

// The cache must not be the target list itself, because appending can move the vertices being
// read.
void Painter::replay(const RenderState& state, const DrawList& cache) {
    for (const Batch& cached : cache.batches) {
        RenderState inner = state;
        if (cached.clipped) {
            // The cached clip lies in the cache's own space. Its transformed bounds are then
            // narrowed by the clip already in force.
            const Rectangle clip = state.matrix.transformBounds(cached.clip);
            inner.clip = state.clipped ? clip.intersection(state.clip) : clip;
            inner.clipped = true;
        }
        inner.blendMode = cached.blendMode;
        addQuads(inner, cache.vertices.data() + cached.firstVertex, cached.vertexCount, cached.texture,
                 cached.smoothing);
    }
}

}   // namespace platform::scene
