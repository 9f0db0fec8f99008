#pragma once
#include <memory>
#include <string>

namespace tidewhistle {

class ManagedWindow;

// A maker of windows that the state table names by full class name ("factory-class-name") and reaches through
// its singleton instance: a new window for a factory object id on every call, or null for an id it does not know.
class IWindowFactory {
public:
    virtual ~IWindowFactory() = default;

    virtual std::unique_ptr<ManagedWindow> createObject(const std::string& id) = 0;
};

}   // namespace tidewhistle
