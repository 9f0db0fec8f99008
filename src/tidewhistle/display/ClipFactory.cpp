#include "tidewhistle/display/ClipFactory.h"

#include "ostrane/AssetManager.h"
#include "platform/codec/Amf3Decoder.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/TextureAtlas.h"
#include "tidewhistle/display/GameAtlases.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tidewhistle {

using platform::scene::MovieClip;
using platform::scene::Texture;
using platform::scene::TextureAtlas;

namespace {

constexpr std::string_view TABLE_NAME = "dat10";

const ClipFactory::Data* member(const ClipFactory::Data& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const std::string* textMember(const ClipFactory::Data& object, const char* key) {
    const ClipFactory::Data* value = member(object, key);
    return value && value->is_string() ? &value->get_ref<const std::string&>() : nullptr;
}

// An optional number: true when absent or a number, false (with the fault) for any other value.
bool optionalNumber(const ClipFactory::Data& object, const char* key, std::optional<double>& out, std::string& fault) {
    const ClipFactory::Data* value = member(object, key);
    if (!value) return true;
    if (!value->is_number()) {
        fault = fmt::format("\"{}\" is no number", key);
        return false;
    }
    out = value->get<double>();
    return true;
}

// A flag is set when its integer conversion is 1; any other value, or none, is false.
bool flag(const ClipFactory::Data* value) {
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    return value->is_number() && std::trunc(value->get<double>()) == 1;
}

} // namespace

ClipFactory::ClipFactory(Lock) {}

ClipFactory::~ClipFactory() = default;

void ClipFactory::init() {
    ostrane::AssetManager& assets = ostrane::AssetManager::instance();
    const auto bytes = assets.getCustomDataByName(TABLE_NAME);
    if (!bytes) return;   // the asset manager has reported it
    std::string error;
    const std::optional<Data> table = platform::codec::Amf3Decoder::decode(*bytes, &error);
    if (!table) {
        fmt::print(stderr, "tidewhistle: {}: {}; no clips\n", TABLE_NAME, error);
        return;
    }
    load(*table, &GameAtlases::atlas);
}

void ClipFactory::load(const Data& table, const AtlasLookup& atlases) {
    const Data* clips = table.is_object() ? member(table, "clips") : nullptr;
    const Data* entries = clips && clips->is_object() ? member(*clips, "clip") : nullptr;
    if (!entries || !entries->is_array()) {
        fmt::print(stderr, "tidewhistle: {}: no list \"clips\" > \"clip\"; no clips\n", TABLE_NAME);
        return;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const Data& entry = (*entries)[i];
        const std::string* id = entry.is_object() ? textMember(entry, "id") : nullptr;
        if (!id) {
            fmt::print(stderr, "tidewhistle: {}: clip entry {} has no text \"id\", left out\n", TABLE_NAME, i);
            continue;
        }
        std::string fault;
        std::optional<Definition> definition = readDefinition(entry, atlases, fault);
        if (!definition) {
            fmt::print(stderr, "tidewhistle: {}: clip \"{}\" (entry {}): {}; left out\n", TABLE_NAME, *id, i, fault);
            _definitions.erase(*id);
            continue;
        }
        _definitions.insert_or_assign(*id, std::move(*definition));
    }
}

std::optional<ClipFactory::Definition> ClipFactory::readDefinition(const Data& entry, const AtlasLookup& atlases,
                                                                   std::string& fault) {
    Definition definition;
    const Data* fps = member(entry, "fps");
    if (!fps || !fps->is_number() || !(fps->get<double>() > 0)) {
        fault = "\"fps\" is missing or not above 0";
        return std::nullopt;
    }
    definition.fps = fps->get<double>();
    definition.loop = flag(member(entry, "loop"));
    if (!optionalNumber(entry, "pivot-x", definition.pivotX, fault) ||
        !optionalNumber(entry, "pivot-y", definition.pivotY, fault))
        return std::nullopt;

    const std::string* atlasName = textMember(entry, "atlas");
    if (!atlasName) {
        fault = "no text \"atlas\"";
        return std::nullopt;
    }
    TextureAtlas* atlas = atlases(*atlasName);
    if (!atlas) {
        fault = fmt::format("atlas \"{}\" is not loaded", *atlasName);
        return std::nullopt;
    }
    Data frames;
    if (!readFrames(entry, frames, fault) || !readTextures(entry, frames, *atlas, definition, fault) ||
        !readDurations(frames, definition, fault))
        return std::nullopt;
    return definition;
}

// "frames", when present, is a JSON text of a list of objects; none gives a null list.
bool ClipFactory::readFrames(const Data& entry, Data& frames, std::string& fault) {
    const Data* value = member(entry, "frames");
    if (!value) return true;
    if (value->is_string()) frames = Data::parse(value->get_ref<const std::string&>(), nullptr, false);
    const bool usable = frames.is_array() && std::all_of(frames.begin(), frames.end(),
                                                         [](const Data& frame) { return frame.is_object(); });
    if (!usable) fault = "\"frames\" is no JSON text of a list of objects";
    return usable;
}

// The frames' textures: every texture of the prefix in name order, else those that the frame list names.
bool ClipFactory::readTextures(const Data& entry, const Data& frames, TextureAtlas& atlas, Definition& definition,
                               std::string& fault) {
    const Data* prefix = member(entry, "textures-prefix");
    if (prefix && !prefix->is_string()) {
        fault = "\"textures-prefix\" is no text";
        return false;
    }
    if (prefix) {
        atlas.getTextures(prefix->get_ref<const std::string&>(), definition.textures);
        if (definition.textures.empty()) fault = fmt::format("no texture begins with \"{}\"", prefix->get<std::string>());
        else if (frames.size() > definition.textures.size())
            fault = fmt::format("\"frames\" lists {} frames for {} textures", frames.size(), definition.textures.size());
        return fault.empty();
    }
    if (frames.empty()) {
        fault = "neither \"textures-prefix\" nor \"frames\"";
        return false;
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string* name = textMember(frames[i], "texture");
        Texture* texture = name ? atlas.getTexture(*name) : nullptr;
        if (!texture) {
            fault = name ? fmt::format("frame {}: no texture \"{}\" in the atlas", i, *name)
                         : fmt::format("frame {} has no text \"texture\"", i);
            return false;
        }
        definition.textures.push_back(texture);
    }
    return true;
}

// A frame's own duration applies to the frame at the same position, whichever way the textures were found.
bool ClipFactory::readDurations(const Data& frames, Definition& definition, std::string& fault) {
    definition.durations.assign(definition.textures.size(), std::nullopt);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (!optionalNumber(frames[i], "duration", definition.durations[i], fault)) {
            fault = fmt::format("frame {}: {}", i, fault);
            return false;
        }
        if (definition.durations[i] && !(*definition.durations[i] > 0)) {
            fault = fmt::format("frame {}: \"duration\" is not above 0", i);
            return false;
        }
    }
    return true;
}

std::unique_ptr<MovieClip> ClipFactory::createObject(const std::string& id) {
    const auto found = _definitions.find(id);
    if (found == _definitions.end()) return createBlank(id);
    const Definition& definition = found->second;
    auto clip = std::make_unique<MovieClip>(definition.textures, definition.fps);
    for (std::size_t i = 0; i < definition.durations.size(); ++i)
        if (definition.durations[i]) clip->setFrameDuration(static_cast<int>(i), *definition.durations[i]);
    clip->setLoop(definition.loop);
    if (definition.pivotX) clip->setPivotX(clip->width() * *definition.pivotX);
    if (definition.pivotY) clip->setPivotY(clip->height() * *definition.pivotY);
    return clip;
}

std::unique_ptr<MovieClip> ClipFactory::createBlank(const std::string& id) {
    if (_reportedIds.insert(id).second)
        fmt::print(stderr, "tidewhistle: {}: no usable clip \"{}\"; a blank clip stands in\n", TABLE_NAME, id);
    if (!_blankTexture) _blankTexture = Texture::empty(1, 1);
    auto clip = std::make_unique<MovieClip>(std::vector<Texture*>{_blankTexture.get()}, 1);
    clip->setLoop(false);
    return clip;
}

} // namespace tidewhistle
