#pragma once
#include "ostrane/AssetFolder.h"
#include "ostrane/AssetLibrary.h"
#include "ostrane/ChunkedFile.h"
#include "ostrane/LibraryDescription.h"
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"
#include "platform/scene/TextureAtlas.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrane {

// The asset libraries of cfg/assets.xml: zips read whole into memory, queued and loaded over the following
// frames with real progress, then looked up by entry name (custom data, XML, sounds, texture atlases).
// A missing or damaged library or entry is reported by name; a queue still finishes, without it.
class AssetManager : public platform::scene::EventDispatcher, public platform::runtime::Singleton<AssetManager> {
public:
    // Sent once per queue when all its libraries are loaded (or failed); data: the queue id, an int.
    static constexpr std::string_view EVENT_LIBRARIES_LOADED = "EVENT_LIBRARIES_LOADED";
    // Bytes read per frame while a queue loads; the progress bar moves by these.
    static constexpr std::size_t BYTES_PER_FRAME = 512 * 1024;

    explicit AssetManager(Lock) {}

    // Reads the library list of cfg/assets.xml; false (reported) when the file is missing or malformed.
    bool init(const AssetFolder& assets);
    // Reads the queues on; called once per frame.
    void advanceFrame();

    // A new queue of the named libraries; unknown names are reported and left out.
    int queueExternalLibraries(const std::vector<std::string>& names);
    // Starts loading the queue on the next frame; queues load one after another in the order of these calls.
    void loadLibraryQueue(int queueId);
    // 0 until the queue starts, then the share of its bytes read so far; 1 once it has finished.
    double getLibraryQueueProgress(int queueId) const;
    bool isLibraryLoaded(std::string_view name) const;
    // Loaded with every entry its description lists: false for a library that is missing, damaged or incomplete.
    bool isLibraryComplete(std::string_view name) const;

    // The whole bytes of a custom-data entry of a loaded library, checked when first asked for; none (reported)
    // when no loaded library has it whole.
    std::optional<std::span<const std::uint8_t>> getCustomDataByName(std::string_view name) const;
    // The bytes of a sound entry (a WAV file) of a loaded library, checked when first asked for, or none (reported).
    std::optional<std::span<const std::uint8_t>> getAudioByName(std::string_view name) const;
    bool hasAudio(std::string_view name) const;
    // A parsed XML entry of a loaded library, or null (reported).
    const pugi::xml_document* getXmlByName(std::string_view name) const;
    // The texture atlas of that name, all its pages under the one name, with its sizes taken at the content scale
    // (points = pixels / scale), made on first request and kept; null (reported once) when no loaded library has
    // a usable one. Textures here are never mip-mapped or repeated: the two flags are taken for the callers' sake
    // and must be false.
    platform::scene::TextureAtlas* getTextureAtlasByName(std::string_view name, bool mipMaps, bool repeat,
                                                         double contentScale);
    // The same at the content scale the application runs at.
    platform::scene::TextureAtlas* getTextureAtlasByName(std::string_view name);
    // The scale of the graphics library the application loads (1 until it says otherwise, 0.5 for low graphics).
    void setContentScaleFactor(double scale) { _contentScaleFactor = scale; }
    double contentScaleFactor() const { return _contentScaleFactor; }

private:
    struct Queue {
        enum class State { Waiting, Queued, Loading, Finished };   // created, asked to load, reading, done
        std::vector<std::string> libraries;
        State state = State::Waiting;
        std::size_t next = 0;   // the next library of the list to start
        std::size_t totalBytes = 0;
        std::size_t loadedBytes = 0;
    };

    std::size_t loadSome(Queue& queue, std::size_t budget);
    void beginQueue(Queue& queue);
    bool startReading(const std::string& name);
    void finishReading();
    static std::unique_ptr<platform::scene::TextureAtlas> makeAtlas(const AssetLibrary::Atlas& source,
                                                                    const std::string& sourceName, double contentScale);
    template <class Found>
    Found* findEntry(std::string_view kind, std::string_view name,
                     Found* (*lookup)(const AssetLibrary&, std::string_view)) const;

    AssetFolder _assets;
    std::map<std::string, LibraryDescription, std::less<>> _descriptions;
    std::vector<std::unique_ptr<AssetLibrary>> _libraries;   // in the order they were loaded
    std::map<std::pair<std::string, double>, std::unique_ptr<platform::scene::TextureAtlas>, std::less<>> _atlases;
    std::map<int, Queue> _queues;
    std::deque<int> _loadOrder;              // queues asked to load and not yet finished, front first
    std::unique_ptr<ChunkedFile> _reading;   // the library being read for the front queue
    const LibraryDescription* _readingLibrary = nullptr;
    int _nextQueueId = 0;
    double _contentScaleFactor = 1;
};

}   // namespace ostrane
