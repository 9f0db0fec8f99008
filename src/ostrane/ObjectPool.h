#pragma once
#include "ostrane/IObjectFactory.h"
#include "platform/codec/Report.h"
#include "platform/scene/DisplayObject.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ostrane {

// A pool that owns every object it made: getObject hands one out as it was returned (never reset, never null:
// a dry pool first makes its growth count more), returnObject takes it back. Objects come from a class with
// fixed constructor arguments or from an IObjectFactory with fixed creation arguments; a factory's pool tells it
// of each return (resetObject) and, when the pool goes, of each object (disposeObject). A display object leaves
// its parent when it is returned, so that disposing the parent afterwards leaves it whole for its next use.
// Taking and returning allocate nothing once the pool has grown.
template <class T>
class ObjectPool {
public:
    template <std::derived_from<T> U = T, class... CtorArgs>
    static ObjectPool createClassPool(int initial, int growth, CtorArgs... args) {
        return ObjectPool(initial, growth, [args...] { return std::unique_ptr<T>(new U(args...)); }, {}, {});
    }

    // The factory must outlive the pool.
    template <class... Args>
    static ObjectPool createFactoryPool(IObjectFactory<T, Args...>& factory, int initial, int growth, Args... args) {
        return ObjectPool(
            initial, growth, [&factory, args...] { return factory.createObject(args...); },
            [&factory](T& object) { factory.resetObject(object); },
            [&factory](T& object) { factory.disposeObject(object); });
    }

    ObjectPool(ObjectPool&&) noexcept = default;
    ObjectPool& operator=(ObjectPool&&) noexcept = default;
    ~ObjectPool() {
        if (_dispose)
            for (auto& object : _objects) _dispose(*object);
    }

    T* getObject() {
        if (_free.empty()) grow(_growth);
        T* object = _free.back();
        _free.pop_back();
        _inPool.find(object)->second = false;
        return object;
    }

    // Takes back an object of this pool; a foreign object or a second return is reported and ignored.
    void returnObject(T* object) {
        auto found = _inPool.find(object);
        if (found == _inPool.end() || found->second) {
            platform::codec::report("ObjectPool", "{} object returned, ignored",
                                    found == _inPool.end() ? "a foreign" : "an already returned");
            return;
        }
        if constexpr (std::derived_from<T, platform::scene::DisplayObject>) object->removeFromParent();
        if (_reset) _reset(*object);
        found->second = true;
        _free.push_back(object);
    }

    int size() const { return static_cast<int>(_objects.size()); }     // objects made so far
    int available() const { return static_cast<int>(_free.size()); }   // objects in the pool now

private:
    using Creator = std::function<std::unique_ptr<T>()>;
    using Visitor = std::function<void(T&)>;

    ObjectPool(int initial, int growth, Creator create, Visitor reset, Visitor dispose)
        : _create(std::move(create)), _reset(std::move(reset)), _dispose(std::move(dispose)),
          _growth(std::max(growth, 1)) {
        grow(initial);
    }

    void grow(int count) {
        for (int i = 0; i < count; ++i) {
            _objects.push_back(_create());
            _inPool.emplace(_objects.back().get(), true);
            _free.push_back(_objects.back().get());
        }
        _free.reserve(_objects.size());
    }

    Creator _create;
    Visitor _reset;
    Visitor _dispose;
    int _growth;
    std::vector<std::unique_ptr<T>> _objects;
    std::vector<T*> _free;
    std::unordered_map<const T*, bool> _inPool;   // true while the object waits in the pool
};

}   // namespace ostrane
