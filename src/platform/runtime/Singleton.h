#pragma once
#include "platform/runtime/Singletons.h"

namespace platform::runtime {

// Base of every singleton (CRTP): instance() creates the object on first use and registers it with Singletons,
// so destroyAll can tear it down. The derived constructor takes a Lock that only this template can make.
//
//     class Runtime : public Singleton<Runtime> {
//     public:
//         explicit Runtime(Lock);
//     };
//
// Singletons are created and destroyed on the main thread.
template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& instance() {
        if (_instance == nullptr) {
            _instance = new T(Lock{});
            Singletons::add(&Singleton::destroy);
        }
        return *_instance;
    }

    static bool exists() { return _instance != nullptr; }

protected:
    class Lock {
        friend class Singleton;
        explicit Lock() = default;
    };

    Singleton() = default;
    ~Singleton() = default;

private:
    static void destroy() {
        delete _instance;
        _instance = nullptr;
    }

    static inline T* _instance = nullptr;
};

}   // namespace platform::runtime
