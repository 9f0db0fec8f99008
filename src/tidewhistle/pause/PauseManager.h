#pragma once
#include "ostrane/ObjectPool.h"
#include "platform/runtime/Singleton.h"
#include "tidewhistle/pause/PauseNode.h"

#include <functional>
#include <utility>
#include <vector>

namespace tidewhistle {

// The tree of pausable objects: the game under the root, the run and the HUD under the game, the run's sounds
// under the run. A pause belongs to the node that applied it; nodes come from a pool and go back to it.
class PauseManager : public platform::runtime::Singleton<PauseManager> {
public:
    using RemoveCallback = std::function<void(const Pausable& removed)>;

    explicit PauseManager(Lock);

    // Registers the object under the parent object (the root when none); null when the parent has no node or the
    // object already stands under it.
    PauseNode* addObject(Pausable object, Pausable parent = {});
    // Unregisters the object and everything below it; the callback sees each removed object, the deepest first.
    void removeObject(Pausable object, const RemoveCallback& callback = nullptr);
    void removeChildrenOf(Pausable object, const RemoveCallback& callback = nullptr);
    PauseNode* getNode(Pausable object) const;

    void pause(Pausable object = {});   // the object's subtree, under its own lock; no object: the whole tree
    void resume(Pausable object = {});

private:
    static constexpr int POOL_SIZE = 50;
    static constexpr int POOL_GROWTH = 10;

    PauseNode* nodeOrRoot(Pausable object);
    void removeNode(PauseNode* node, const RemoveCallback& callback);
    void removeChildNodes(PauseNode* node, const RemoveCallback& callback);

    PauseNode _root;
    std::vector<std::pair<const void*, PauseNode*>> _nodes;   // object -> node; a vector, so removal frees nothing
    ostrane::ObjectPool<PauseNode> _pool;
};

}   // namespace tidewhistle
