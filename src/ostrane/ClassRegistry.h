#pragma once
#include "platform/codec/Report.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace ostrane {

// Full dotted class names ("com.quorvane.tidewhistle.states.GameState") to the means of making that class, one
// registry per base class. Configuration names classes this way; the layer that owns a class registers it.
//
//     ClassRegistry<Action>::registerClass<ActionPopGameState>("com.quorvane....ActionPopGameState");
//     std::unique_ptr<Action> action = ClassRegistry<Action>::create(name);   // null, reported, when unknown
//
// A class with a default constructor can be created; a singleton (a static T& instance()) can be reached by name.
// Registrations describe types, not state: they outlive Singletons::destroyAll.
template <class Base>
class ClassRegistry {
public:
    ClassRegistry() = delete;

    template <class T>
    requires std::derived_from<T, Base>
    static void registerClass(std::string_view name) {
        Entry entry{std::type_index(typeid(T)), {}, {}};
        if constexpr (std::default_initializable<T>) entry.create = [] { return std::unique_ptr<Base>(new T()); };
        if constexpr (requires {
                          { T::instance() } -> std::same_as<T&>;
                      })
            entry.instance = []() -> Base* { return &T::instance(); };
        add(name, std::move(entry));
    }

    static bool contains(std::string_view name) { return entries().find(name) != entries().end(); }

    // A new object of the named class, or null (reported on stderr) when the name is unknown or not constructible.
    static std::unique_ptr<Base> create(std::string_view name) {
        const Entry* entry = find(name, "create");
        if (entry == nullptr) return nullptr;
        if (entry->create) return entry->create();
        fail(name, "has no constructor without arguments");
        return nullptr;
    }

    // The singleton instance of the named class, or null (reported on stderr) when there is none.
    static Base* instanceOf(std::string_view name) {
        const Entry* entry = find(name, "reach");
        if (entry == nullptr) return nullptr;
        if (entry->instance) return entry->instance();
        fail(name, "has no static instance()");
        return nullptr;
    }

private:
    struct Entry {
        std::type_index type;
        std::function<std::unique_ptr<Base>()> create;
        std::function<Base*()> instance;
    };

    static std::map<std::string, Entry, std::less<>>& entries() {
        static std::map<std::string, Entry, std::less<>> map;
        return map;
    }

    static void add(std::string_view name, Entry entry) {
        auto found = entries().find(name);
        if (found == entries().end()) {
            entries().emplace(std::string(name), std::move(entry));
        } else if (found->second.type != entry.type) {
            fail(name, "is already registered to another type; the first registration stays");
        }
    }

    static const Entry* find(std::string_view name, std::string_view verb) {
        auto found = entries().find(name);
        if (found != entries().end()) return &found->second;
        platform::codec::report("ClassRegistry", "cannot {} unknown class '{}'", verb, name);
        return nullptr;
    }

    static void fail(std::string_view name, std::string_view why) {
        platform::codec::report("ClassRegistry", "class '{}' {}", name, why);
    }
};

// Registers T under a name when constructed, for registration by a static object of the registering layer.
template <class Base, class T>
struct ClassRegistrar {
    explicit ClassRegistrar(std::string_view name) { ClassRegistry<Base>::template registerClass<T>(name); }
};

}   // namespace ostrane
