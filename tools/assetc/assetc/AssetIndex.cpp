/*
 * Keeps declarations in a set ordered by kind, scope and name, and references in a list that is
 * compared with it only in resolve(). The order puts the names of one kind and scope side by side,
 * so an exact, a prefix or an any-name question takes one lookup. Declaring a name twice changes
 * nothing, while each reference is kept and can be reported separately.
 */
#include "assetc/AssetIndex.h"

namespace assetc {

void AssetIndex::declare(NameKind kind, const std::string& name, const std::string& scope) {
    _declared.emplace(kind, scope, name);
}

void AssetIndex::refer(NameKind kind, const std::string& name, Location where, const std::string& scope) {
    _references.push_back({kind, name, scope, false, false, std::move(where)});
}

void AssetIndex::referPrefix(NameKind kind, const std::string& prefix, Location where, const std::string& scope) {
    _references.push_back({kind, prefix, scope, true, false, std::move(where)});
}

void AssetIndex::require(NameKind kind, const std::string& name, const std::string& scope) {
    // No source line asks for a required name, so the error points to the place where it would be
    // declared; for a texture that is its atlas folder.
    std::string file(info(kind).declaredIn);
    if (kind == NameKind::Texture) file += scope + "/";
    _references.push_back({kind, name, scope, false, true, {std::move(file), name}});
}

bool AssetIndex::has(NameKind kind, const std::string& name, const std::string& scope) const {
    return _declared.count({kind, scope, name}) > 0;
}

bool AssetIndex::hasPrefix(NameKind kind, const std::string& prefix, const std::string& scope) const {
    // The first name not below the prefix decides: with "jump" and "run_1" declared, "run_" lands
    // on "run_1". Kind and scope are compared too, because the search can run on into the next
    // group.
    auto next = _declared.lower_bound({kind, scope, prefix});
    return next != _declared.end() && std::get<0>(*next) == kind && std::get<1>(*next) == scope &&
           std::get<2>(*next).compare(0, prefix.size(), prefix) == 0;
}

bool AssetIndex::declaresAny(NameKind kind, const std::string& scope) const {
    // The empty string sorts before other names, so this finds the first of the group.
    auto next = _declared.lower_bound({kind, scope, ""});
    return next != _declared.end() && std::get<0>(*next) == kind && std::get<1>(*next) == scope;
}

void AssetIndex::resolve(Diagnostics& diagnostics) const {
    for (const auto& reference : _references) {
        if (info(reference.kind).checkedOnceDeclared && !declaresAny(reference.kind, reference.scope)) continue;
        const bool found = reference.prefix ? hasPrefix(reference.kind, reference.name, reference.scope)
                                            : has(reference.kind, reference.name, reference.scope);
        if (!found) diagnostics.error(reference.where.file, reference.where.key, describe(reference));
    }
}

std::string AssetIndex::describe(const Reference& reference) {
    const std::string label(info(reference.kind).label);
    const std::string scope = reference.scope.empty() ? "" : " of \"" + reference.scope + "\"";
    if (reference.required)
        return "the game needs the " + label + " \"" + reference.name + "\"" + scope + ", which no source declares";
    if (reference.prefix) return "no " + label + scope + " has a name starting with \"" + reference.name + "\"";
    return "names the " + label + " \"" + reference.name + "\"" + scope + ", which does not exist";
}

}   // namespace assetc
