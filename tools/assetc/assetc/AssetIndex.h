#pragma once
#include "assetc/Diagnostics.h"
#include "assetc/NameKind.h"

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace assetc {

// Every name the asset sources declare (textures by atlas, clips, states, sounds, texts, ...) and every place that
// refers to one. Sources are read in any order; resolve() then reports each reference to a name nobody declared.
class AssetIndex {
public:
    struct Location {
        std::string file;
        std::string key;
    };

    void declare(NameKind kind, const std::string& name, const std::string& scope = "");
    void refer(NameKind kind, const std::string& name, Location where, const std::string& scope = "");
    void referPrefix(NameKind kind, const std::string& prefix, Location where, const std::string& scope = "");
    void require(NameKind kind, const std::string& name, const std::string& scope = "");   // needed by the game code

    void resolve(Diagnostics& diagnostics) const;

private:
    struct Reference {
        NameKind kind;
        std::string name;
        std::string scope;
        bool prefix = false;
        bool required = false;
        Location where;
    };

    bool has(NameKind kind, const std::string& name, const std::string& scope) const;
    bool hasPrefix(NameKind kind, const std::string& prefix, const std::string& scope) const;
    bool declaresAny(NameKind kind, const std::string& scope) const;
    static std::string describe(const Reference& reference);

    std::set<std::tuple<NameKind, std::string, std::string>> _declared;   // kind, scope, name
    std::vector<Reference> _references;
};

}   // namespace assetc
