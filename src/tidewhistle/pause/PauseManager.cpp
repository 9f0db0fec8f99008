/*
 * Maps objects to their nodes and runs the tree operations on those nodes. Adding takes a node
 * from the pool and links it under its parent; removing unlinks it, empties it and gives it back.
 * Pausing and resuming start at the object's node and spread down from there.
 */
#include "tidewhistle/pause/PauseManager.h"

#include <algorithm>

namespace tidewhistle {

PauseManager::PauseManager(Lock) : _pool(ostrane::ObjectPool<PauseNode>::createClassPool(POOL_SIZE, POOL_GROWTH)) {}

PauseNode* PauseManager::getNode(Pausable object) const {
    const auto found =
        std::find_if(_nodes.begin(), _nodes.end(), [&](const auto& entry) { return entry.first == object.address(); });
    return found == _nodes.end() ? nullptr : found->second;
}

// An empty handle means the root, but an object that was never added gives null, which pause and
// resume ignore.
PauseNode* PauseManager::nodeOrRoot(Pausable object) {
    return object ? getNode(object) : &_root;
}

PauseNode* PauseManager::addObject(Pausable object, Pausable parent) {
    PauseNode* parentNode = nodeOrRoot(parent);
    if (!object || !parentNode) return nullptr;
    const auto& siblings = parentNode->children();
    if (std::any_of(siblings.rbegin(), siblings.rend(), [&](const PauseNode* n) { return n->object() == object; }))
        return nullptr;

    PauseNode* node = _pool.getObject();
    node->reset();
    node->setObject(object);
    std::erase_if(_nodes, [&](const auto& entry) { return entry.first == object.address(); });
    _nodes.emplace_back(object.address(), node);
    // Linked last, because a held parent pauses the new child at once and the node needs its
    // object by then.
    parentNode->addChild(node);
    return node;
}

void PauseManager::removeObject(Pausable object, const RemoveCallback& callback) {
    if (PauseNode* node = getNode(object)) removeNode(node, callback);
}

void PauseManager::removeChildrenOf(Pausable object, const RemoveCallback& callback) {
    if (PauseNode* node = getNode(object)) removeChildNodes(node, callback);
}

// For game > run > sound, removing the game calls back for sound, run, game. The callback comes
// before the node's object is cleared, since it is read from the node. A paused object is not
// resumed by its removal: reset just drops the lock.
void PauseManager::removeNode(PauseNode* node, const RemoveCallback& callback) {
    if (PauseNode* parent = node->parent()) parent->removeChild(node);
    std::erase_if(_nodes, [&](const auto& entry) { return entry.second == node; });
    removeChildNodes(node, callback);
    if (callback) callback(node->object());
    node->reset();
    node->setObject({});
    _pool.returnObject(node);
}

void PauseManager::removeChildNodes(PauseNode* node, const RemoveCallback& callback) {
    // Each removal detaches the child, so the last child is always the next one.
    while (!node->children().empty()) removeNode(node->children().back(), callback);
}

// The node is its own lock, so resuming the run does not release a pause applied to the game.
void PauseManager::pause(Pausable object) {
    if (PauseNode* node = nodeOrRoot(object)) node->pause(node);
}

void PauseManager::resume(Pausable object) {
    if (PauseNode* node = nodeOrRoot(object)) node->resume(node);
}

}   // namespace tidewhistle
