#pragma once
#include <string_view>

namespace assetc {

// The kinds of names that asset sources declare and refer to. Each kind knows how to call itself in a message and
// which source declares its names, so that a missing name can be reported where its author would add it.
enum class NameKind {
    Atlas,
    Texture,          // scoped by its atlas
    Clip,
    Font,
    Sound,
    Music,
    SoundRecipe,
    Text,
    State,            // a row of the state table
    KnownState,       // a state id the game code defines
    Window,           // an element of cfg/windows.xml
    StateClass,
    WindowClass,
    WindowFactory,
    DialogWindow,     // an object id of the dialogs' window factory
    TabbedWindow,     // an object id of the tabbed windows' factory
    Action,
    SplashBitmap,
};

struct NameKindInfo {
    std::string_view label;          // "texture", "state", ...
    std::string_view declaredIn;     // the source that declares names of this kind (textures: in the atlas folder)
    bool checkedOnceDeclared;        // references are only checked once the sources declare any name of the kind
};

const NameKindInfo& info(NameKind kind);

} // namespace assetc
