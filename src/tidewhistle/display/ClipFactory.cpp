/*
 * Turns the clip table of the custom data into checked definitions and builds a new movie clip
 * from a definition on each request. load goes through the table entry by entry: readDefinition
 * checks the plain fields, then resolves atlas, textures and durations, and only an entry that
 * passes all of this is stored under its id. createObject looks the id up there and falls back on
 * createBlank, so unknown ids get a clip too. Definitions hold bare texture pointers, so the
 * atlases must be loaded before load runs and must outlive the definitions and their clips.
 */
#include "tidewhistle/display/ClipFactory.h"

#include "platform/codec/Report.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/TextureAtlas.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/util/CustomData.h"

#include <fmt/ranges.h>

#include <algorithm>

namespace tidewhistle {

using platform::codec::DataReader;
using platform::codec::report;
using platform::scene::MovieClip;
using platform::scene::Texture;
using platform::scene::TextureAtlas;

namespace {

constexpr std::string_view TABLE_NAME = "dat10";

// An optional number of the entry; none when absent. A value of another kind is a fault of the reader.
std::optional<double> optionalReal(const DataReader& reader, std::string_view key) {
    if (!reader.has(key)) return std::nullopt;
    return reader.real(key);
}

// The reader's faults as one text.
std::string faultsOf(const DataReader& reader) {
    return fmt::format("{}", fmt::join(reader.faults(), "; "));
}

}   // namespace

ClipFactory::ClipFactory(Lock) {}

// Defined here because the header only forward-declares ConcreteTexture, and destroying the
// unique_ptr to it needs the full type.
ClipFactory::~ClipFactory() = default;

void ClipFactory::init() {
    // Without a table nothing is loaded, and createObject then answers each id that has no
    // definition with a blank clip.
    const std::optional<Data> table = CustomData::read(TABLE_NAME, "no clips");
    if (table) load(*table, &GameAtlases::atlas);
}

void ClipFactory::load(const Data& table, const AtlasLookup& atlases) {
    const DataReader reader(table, std::string(TABLE_NAME));
    const std::optional<DataReader> clips = reader.optionalObject("clips");
    if (!clips || !clips->has("clip")) {
        report(TABLE_NAME, "no list \"clips\" > \"clip\"; no clips");
        return;
    }
    const std::vector<DataReader> entries = clips->items("clip");
    if (!reader.ok()) {
        report(TABLE_NAME, "{}; no clips", faultsOf(reader));
        return;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A reader of its own, so that the faults of one entry are told apart from those of the others.
        const DataReader entry(entries[i].value(), std::string(TABLE_NAME));
        // The id is read before the rest because the later reports name the clip by it; an entry
        // without a readable id can only be named by its index, which counts from 0.
        const std::string id = entry.text("id");
        if (!entry.ok()) {
            report(TABLE_NAME, "clip entry {}: {}; left out", i, faultsOf(entry));
            continue;
        }
        std::string fault;
        std::optional<Definition> definition = readDefinition(entry, atlases, fault);
        if (!definition) {
            report(TABLE_NAME, "clip \"{}\" (entry {}): {}; left out", id, i, fault);
            // The last entry of an id decides, even when it is faulty: a good "a" followed by a
            // broken "a" leaves no "a" at all.
            _definitions.erase(id);
            continue;
        }
        _definitions.insert_or_assign(id, std::move(*definition));
    }
}

// The plain fields are all read before the reader is asked for faults, so one report can name
// several of them. From the atlas on, the first fault ends the reading.
std::optional<ClipFactory::Definition> ClipFactory::readDefinition(const DataReader& entry, const AtlasLookup& atlases,
                                                                   std::string& fault) {
    Definition definition;
    definition.fps = entry.real("fps");
    // Written as a negation so that NaN is refused too. The tests before it keep an fps that is
    // absent or of another kind from collecting a second fault.
    if (entry.has("fps") && entry.ok() && !(definition.fps > 0)) entry.fault("fps", "expected a number above 0");
    definition.loop = entry.flag("loop", false);
    definition.pivotX = optionalReal(entry, "pivot-x");
    definition.pivotY = optionalReal(entry, "pivot-y");
    const std::string atlasName = entry.text("atlas");
    // The presence of the key chooses the route: with a prefix the textures come from the atlas
    // search, and "frames" then adds durations only.
    const std::optional<std::string> prefix =
        entry.has("textures-prefix") ? std::optional(entry.text("textures-prefix")) : std::nullopt;
    const std::optional<Data> frames = readFrames(entry);
    if (!entry.ok()) {
        fault = faultsOf(entry);
        return std::nullopt;
    }
    TextureAtlas* atlas = atlases(atlasName);
    if (!atlas) {
        fault = fmt::format("atlas \"{}\" is not loaded", atlasName);
        return std::nullopt;
    }
    // The list is wrapped in an object so that it can be read through items() like the other
    // lists, with faults of its own. An absent "frames" becomes an empty list.
    const Data framesHolder{{"frames", frames.value_or(Data::array())}};
    const DataReader framesReader(framesHolder, std::string(TABLE_NAME));
    const std::vector<DataReader> frameList = framesReader.items("frames");
    if (!readTextures(prefix, frameList, *atlas, definition, fault) || !readDurations(frameList, definition, fault))
        return std::nullopt;
    return definition;
}

// "frames", when present, is a JSON text of a list of objects; none when absent, a fault of the entry otherwise.
std::optional<ClipFactory::Data> ClipFactory::readFrames(const DataReader& entry) {
    if (!entry.has("frames")) return std::nullopt;
    const std::string text = entry.text("frames");
    if (!entry.ok()) return std::nullopt;
    // Parsing without exceptions gives a discarded value for malformed text. That is no array, so
    // it ends in the same fault as a value of the wrong kind.
    Data frames = Data::parse(text, nullptr, false);
    const bool usable = frames.is_array() &&
                        std::all_of(frames.begin(), frames.end(), [](const Data& frame) { return frame.is_object(); });
    if (!usable) entry.fault("frames", "expected the JSON text of a list of objects");
    return usable ? std::optional(std::move(frames)) : std::nullopt;
}

// The frames' textures: every texture of the prefix in name order, else those that the frame list names.
bool ClipFactory::readTextures(const std::optional<std::string>& prefix, const std::vector<DataReader>& frames,
                               TextureAtlas& atlas, Definition& definition, std::string& fault) {
    if (prefix) {
        atlas.getTextures(*prefix, definition.textures);
        // Fewer frames than textures are fine: 2 frames for 4 textures give the first two a chance
        // of their own duration. With 5 for 4, readDurations would write past the end of
        // durations.
        if (definition.textures.empty())
            fault = fmt::format("no texture begins with \"{}\"", *prefix);
        else if (frames.size() > definition.textures.size())
            fault =
                fmt::format("\"frames\" lists {} frames for {} textures", frames.size(), definition.textures.size());
        // Success is read from the text, so fault must come in empty; load passes a fresh string
        // for each entry.
        return fault.empty();
    }
    if (frames.empty()) {
        fault = "neither \"textures-prefix\" nor \"frames\"";
        return false;
    }
    for (const DataReader& frame : frames) {
        const std::string name = frame.text("texture");
        // The atlas is asked only when the name could be read, so a null texture has two causes,
        // which the message below tells apart.
        Texture* texture = frame.ok() ? atlas.getTexture(name) : nullptr;
        if (!texture) {
            fault =
                frame.ok() ? fmt::format("{}: no texture \"{}\" in the atlas", frame.path(), name) : faultsOf(frame);
            return false;
        }
        definition.textures.push_back(texture);
    }
    return true;
}

// A frame's own duration applies to the frame at the same position, whichever way the textures were found.
bool ClipFactory::readDurations(const std::vector<DataReader>& frames, Definition& definition, std::string& fault) {
    // Sized by the textures, so both vectors stay equally long. The loop's index stays in range
    // because readTextures has refused a longer frame list.
    definition.durations.assign(definition.textures.size(), std::nullopt);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const DataReader& frame = frames[i];
        definition.durations[i] = optionalReal(frame, "duration");
        if (frame.ok() && definition.durations[i] && !(*definition.durations[i] > 0))
            frame.fault("duration", "expected a number above 0");
        if (!frame.ok()) {
            fault = faultsOf(frame);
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
    // A frame without a duration of its own keeps the clip's default: at 10 fps that is 0.1 s,
    // while a frame with 0.5 is held for 0.5 s.
    for (std::size_t i = 0; i < definition.durations.size(); ++i)
        if (definition.durations[i]) clip->setFrameDuration(static_cast<int>(i), *definition.durations[i]);
    clip->setLoop(definition.loop);
    // The table gives fractions, the clip takes lengths: 0.5 on a clip 80 wide puts the pivot at
    // 40. Without a value the clip's own pivot stays.
    if (definition.pivotX) clip->setPivotX(clip->width() * *definition.pivotX);
    if (definition.pivotY) clip->setPivotY(clip->height() * *definition.pivotY);
    return clip;
}

std::unique_ptr<MovieClip> ClipFactory::createBlank(const std::string& id) {
    // insert tells whether the id is new, so a pool that asks many times for the same unknown id
    // causes a single message.
    if (_reportedIds.insert(id).second) report(TABLE_NAME, "no usable clip \"{}\"; a blank clip stands in", id);
    // The blank clips share this one texture, which the factory owns, so they must not outlive the
    // factory.
    if (!_blankTexture) _blankTexture = Texture::empty(1, 1);
    auto clip = std::make_unique<MovieClip>(std::vector<Texture*>{_blankTexture.get()}, 1);
    clip->setLoop(false);
    return clip;
}

}   // namespace tidewhistle
