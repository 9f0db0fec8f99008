#pragma once
#include <optional>
#include <string_view>

namespace assetc {

// The kinds of names that asset sources declare and refer to. Each kind knows how to call itself in a message and
// which source declares its names, so that a missing name can be reported where its author would add it.
enum class NameKind {
    Atlas,
    Texture,   // scoped by its atlas
    Clip,
    Font,
    Sound,
    Music,
    SoundRecipe,
    Text,
    State,        // a row of the state table
    KnownState,   // a state id the game code defines
    Window,       // an element of cfg/windows.xml
    StateClass,
    WindowClass,
    WindowFactory,
    FactoryObject,   // an object id a window factory knows, scoped by the factory's class name
    Action,
    SplashBitmap,
    DataId,   // an id of tuning data, scoped by its id space ("dat11:power-up")
};

struct NameKindInfo {
    std::string_view label;        // "texture", "state", ...; the schemas name kinds by these labels too
    std::string_view declaredIn;   // the source that declares names of this kind (textures: in the atlas folder)
    bool scoped;                   // its names live in scopes (a texture in its atlas)
    bool checkedOnceDeclared;      // references are only checked once their scope holds any name of the kind
};

const NameKindInfo& info(NameKind kind);
std::optional<NameKind> nameKindLabelled(std::string_view label);

}   // namespace assetc
