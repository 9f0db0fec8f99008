/*
 * Spreads pauses and resumes down the tree, with _lock naming the node that holds each place. A
 * node that is already held keeps its first lock, and a release may pass it on to the lock of its
 * parent.
 */
#include "tidewhistle/pause/PauseNode.h"

#include <algorithm>

namespace tidewhistle {

void PauseNode::reset() {
    _parent = nullptr;
    _children.clear();
    _paused = false;
    _lock = nullptr;
    _resumeOnUnpause = false;
}

// Objects may change the tree from their pause and resume, so the children are indexed afresh at every step.
template <class Visit>
void PauseNode::forEachChildFromLast(Visit visit) {
    // If the first of three visits removes two children, step 2 is skipped and step 1 still runs.
    for (std::size_t i = _children.size(); i > 0; --i)
        if (i <= _children.size()) visit(_children[i - 1]);
}

void PauseNode::pause(PauseNode* lock) {
    if (_lock) return;
    _paused = true;
    _lock = lock;
    if (_object && !_object.paused()) {
        _resumeOnUnpause = true;
        _object.pause();
    }
    forEachChildFromLast([lock](PauseNode* child) { child->pause(lock); });
}

void PauseNode::resume(PauseNode* lock) {
    if (!lock || _lock != lock) return;
    // The parent is released before its children, so its lock is already current. If the run was
    // paused, then the game, resuming the run hands it to the game's lock and it stays paused.
    _lock = _parent ? _parent->_lock : nullptr;
    if (!_lock) {
        _paused = false;
        if (_object && _object.paused() && _resumeOnUnpause) _object.resume();
        _resumeOnUnpause = false;
    }
    forEachChildFromLast([lock](PauseNode* child) { child->resume(lock); });
}

void PauseNode::addChild(PauseNode* child) {
    if (std::find(_children.begin(), _children.end(), child) != _children.end()) return;
    _children.push_back(child);
    child->_parent = this;
    if (_lock) child->pause(_lock);
}

void PauseNode::removeChild(PauseNode* child) {
    const auto found = std::find(_children.begin(), _children.end(), child);
    if (found == _children.end()) return;
    _children.erase(found);
    child->_parent = nullptr;
}

}   // namespace tidewhistle
