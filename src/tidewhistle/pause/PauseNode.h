#pragma once
#include "tidewhistle/pause/Pausable.h"

#include <vector>

namespace tidewhistle {

// One place in the pause tree. A pause marks the node and its subtree with the node that applied it (the lock),
// and only a resume through that same lock releases them; a node resumes its object only if it paused it.
class PauseNode {
public:
    explicit PauseNode(Pausable object = {}) : _object(object) {}

    void reset();   // detached, no children, free
    void pause(PauseNode* lock);
    void resume(PauseNode* lock);
    void addChild(PauseNode* child);   // a child added under a held node is paused with the same lock
    void removeChild(PauseNode* child);

    const Pausable& object() const { return _object; }
    void setObject(Pausable object) { _object = object; }
    PauseNode* parent() const { return _parent; }
    void setParent(PauseNode* parent) { _parent = parent; }
    const std::vector<PauseNode*>& children() const { return _children; }
    bool paused() const { return _paused; }
    PauseNode* lock() const { return _lock; }

private:
    template <class Visit>
    void forEachChildFromLast(Visit visit);

    Pausable _object;   // none for the root
    PauseNode* _parent = nullptr;
    std::vector<PauseNode*> _children;   // in the order they were added; owned by the manager's pool
    bool _paused = false;
    PauseNode* _lock = nullptr;
    bool _resumeOnUnpause = false;   // the object was running when the lock came, so this node paused it
};

}   // namespace tidewhistle
