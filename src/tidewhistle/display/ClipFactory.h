#pragma once
#include "ostrane/IObjectFactory.h"
#include "platform/codec/DataReader.h"
#include "platform/runtime/Singleton.h"
#include "platform/scene/MovieClip.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {
class ConcreteTexture;
class TextureAtlas;
}   // namespace platform::scene

namespace tidewhistle {

// Knows every frame-animated clip of the game by id, from the clip table "dat10", and makes a new clip for an
// id on request; as a pool factory it fills the pools of swing and parrot clips.
class ClipFactory final : public platform::runtime::Singleton<ClipFactory>,
                          public ostrane::IObjectFactory<platform::scene::MovieClip, std::string> {
public:
    using Data = nlohmann::ordered_json;
    // The atlas of a name at the game's content scale, or null when it is not loaded.
    using AtlasLookup = std::function<platform::scene::TextureAtlas*(std::string_view name)>;

    explicit ClipFactory(Lock);
    ~ClipFactory() override;

    void init();   // reads "dat10" with the atlases of the asset manager at the content scale
    // Reads the decoded clip table against the given atlases. A later entry of an id replaces the earlier one;
    // an entry that makes no usable clip is reported on stderr and left out.
    void load(const Data& table, const AtlasLookup& atlases);

    bool hasClip(std::string_view id) const { return _definitions.find(id) != _definitions.end(); }

    // A new clip, not yet on any scheduler. An id without a usable definition is reported once and gets a
    // one-frame blank clip, so that a fault of the data shows as a gap instead of a crash.
    std::unique_ptr<platform::scene::MovieClip> createObject(const std::string& id) override;

private:
    struct Definition {
        std::vector<platform::scene::Texture*> textures;   // owned by their atlas
        std::vector<std::optional<double>> durations;      // by frame; none: 1 / fps
        double fps = 0;
        bool loop = false;
        std::optional<double> pivotX;   // fractions of the clip's size
        std::optional<double> pivotY;
    };

    // The definition of one entry, or none with the reason in fault.
    static std::optional<Definition> readDefinition(const platform::codec::DataReader& entry,
                                                    const AtlasLookup& atlases, std::string& fault);
    static std::optional<Data> readFrames(const platform::codec::DataReader& entry);
    static bool readTextures(const std::optional<std::string>& prefix,
                             const std::vector<platform::codec::DataReader>& frames,
                             platform::scene::TextureAtlas& atlas, Definition& definition, std::string& fault);
    static bool readDurations(const std::vector<platform::codec::DataReader>& frames, Definition& definition,
                              std::string& fault);
    std::unique_ptr<platform::scene::MovieClip> createBlank(const std::string& id);

    std::map<std::string, Definition, std::less<>> _definitions;
    std::unique_ptr<platform::scene::ConcreteTexture> _blankTexture;   // made on the first unknown id
    std::set<std::string, std::less<>> _reportedIds;
};

}   // namespace tidewhistle
