#pragma once
#include "ostrane/IObjectFactory.h"
#include "ostrane/ObjectPool.h"
#include "platform/runtime/Singleton.h"

#include <array>
#include <concepts>
#include <memory>
#include <string_view>
#include <typeinfo>

namespace tidewhistle {

// Numbered object pools that any part of the game reaches by number: 100 slots, each empty or holding one pool.
// The first registration of a slot stays; objects come out as they went back in, never reset.
class ObjectPoolManager : public platform::runtime::Singleton<ObjectPoolManager> {
public:
    explicit ObjectPoolManager(Lock) {}

    // A pool of T made as U(args...): count at once and count more whenever it runs dry.
    template <class T, std::derived_from<T> U = T, class... CtorArgs>
    void registerPoolClass(int id, int count = 1, CtorArgs... args) {
        if (claimable(id)) fill<T>(id, ostrane::ObjectPool<T>::template createClassPool<U>(count, count, args...));
    }
    // A pool of T that the factory (which must outlive the pool) makes from args.
    template <class T, class... Args>
    void registerPoolFactory(int id, ostrane::IObjectFactory<T, Args...>& factory, int count = 1, Args... args) {
        if (claimable(id)) fill<T>(id, ostrane::ObjectPool<T>::createFactoryPool(factory, count, count, args...));
    }

    template <class T>
    T* getObject(int id) {
        return pool<T>(id).getObject();
    }
    template <class T>
    void returnObject(int id, T* object) {
        pool<T>(id).returnObject(object);
    }
    template <class T>
    int available(int id) {   // objects waiting in that pool now
        return pool<T>(id).available();
    }

    static constexpr int SLOT_COUNT = 100;

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T>
    struct TypedSlot final : Slot {
        explicit TypedSlot(ostrane::ObjectPool<T>&& pool) : pool(std::move(pool)) {}
        ostrane::ObjectPool<T> pool;
    };

    template <class T>
    void fill(int id, ostrane::ObjectPool<T>&& pool) {
        _slots[id] = std::make_unique<TypedSlot<T>>(std::move(pool));
    }
    template <class T>
    ostrane::ObjectPool<T>& pool(int id) {
        auto* slot = inRange(id) ? dynamic_cast<TypedSlot<T>*>(_slots[id].get()) : nullptr;
        if (!slot) misuse(id, typeid(T));
        return slot->pool;
    }

    bool claimable(int id) const;   // false for a taken slot; an id out of range is reported
    static bool inRange(int id) { return id >= 0 && id < SLOT_COUNT; }
    [[noreturn]] void misuse(int id, const std::type_info& type) const;

    std::array<std::unique_ptr<Slot>, SLOT_COUNT> _slots;
};

}   // namespace tidewhistle
