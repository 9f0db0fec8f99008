#pragma once
#include "platform/scene/DrawList.h"
#include "platform/scene/RenderState.h"

namespace platform::scene {

// Turns display objects' local quads into target-space vertices and appends them to a draw list,
// starting a new batch only when texture, blend mode, smoothing or clip changes.
class Painter {
public:
    explicit Painter(DrawList& target) : _target(target) {}

    // `local` holds vertexCount vertices, four per quad, in the object's own space with root texture
    // coordinates; colours carry the per-vertex alpha that the state's alpha multiplies.
    void addQuads(const RenderState& state, const SDL_Vertex* local, int vertexCount, const ConcreteTexture* texture,
                  bool smoothing);
    // Appends a cached list (a flattened subtree in its own space) through the state's transform and alpha.
    void replay(const RenderState& state, const DrawList& cache);

    DrawList& target() { return _target; }

private:
    Batch& batchFor(const Batch& key);
    void appendTransformed(const RenderState& state, const SDL_Vertex* local, int vertexCount);

    DrawList& _target;
};

}   // namespace platform::scene
