#pragma once
#include <memory>

namespace ostrane {

// Makes the objects of a factory pool from the pool's creation arguments, and is told when the pool takes an
// object back (reset) and when the pool goes (dispose). Reset and dispose do nothing unless a factory needs them.
template <class T, class... Args>
class IObjectFactory {
public:
    virtual ~IObjectFactory() = default;

    virtual std::unique_ptr<T> createObject(const Args&... args) = 0;
    virtual void resetObject(T& /*object*/) {}
    virtual void disposeObject(T& /*object*/) {}
};

}   // namespace ostrane
