/*
 * Loads asset libraries a piece per frame and finds their entries by name. init() reads the
 * descriptions, queueExternalLibraries() makes a waiting queue, loadLibraryQueue() puts it in
 * line, and advanceFrame() reads the files and announces the finished queues. One file is read at
 * a time, through _reading and _readingLibrary. Lookups go through the libraries in the order they
 * were loaded, so the first one with the entry wins.
 */
#include "ostrane/AssetManager.h"
#include "platform/codec/Report.h"
#include "platform/scene/ConcreteTexture.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>

namespace ostrane {

using platform::codec::report;

namespace {

constexpr std::string_view ASSETS_CONFIG = "cfg/assets.xml";

}   // namespace

bool AssetManager::init(const AssetFolder& assets) {
    _assets = assets;
    // Queues and _readingLibrary rely on these descriptions, so init() must not run while a queue
    // is still to be loaded.
    _descriptions.clear();
    pugi::xml_document config;
    if (!_assets.loadXml(config, ASSETS_CONFIG)) return false;
    const pugi::xml_node root = config.child("assets");
    if (!root) {
        report(ASSETS_CONFIG, "the root element must be 'assets'");
        return false;
    }
    for (const pugi::xml_node& node : root.children("library")) {
        auto description = LibraryDescription::fromXml(node, ASSETS_CONFIG);
        if (!description) continue;
        // Copied first, because the description is moved from on the next line and the report
        // still needs the name.
        const std::string name = description->name;
        if (!_descriptions.emplace(name, std::move(*description)).second)
            report(ASSETS_CONFIG, "library '{}' is listed twice; the first stays", name);
    }
    return true;
}

// Unknown names are dropped but an id is always returned. A queue left empty this way still
// finishes and sends its event once loaded.
int AssetManager::queueExternalLibraries(const std::vector<std::string>& names) {
    Queue queue;
    for (const std::string& name : names) {
        if (_descriptions.contains(name)) {
            queue.libraries.push_back(name);
        } else {
            report(ASSETS_CONFIG, "no library '{}'; left out of the queue", name);
        }
    }
    const int id = _nextQueueId++;
    _queues.emplace(id, std::move(queue));
    return id;
}

void AssetManager::loadLibraryQueue(int queueId) {
    auto found = _queues.find(queueId);
    // Only a waiting queue may start, so no id enters _loadOrder twice.
    if (found == _queues.end() || found->second.state != Queue::State::Waiting) {
        report("AssetManager", "queue {} is {}; not loaded again", queueId,
               found == _queues.end() ? "unknown" : "already loading or loaded");
        return;
    }
    // Nothing is opened yet; advanceFrame() does that when the queue reaches the front.
    found->second.state = Queue::State::Queued;
    _loadOrder.push_back(queueId);
}

double AssetManager::getLibraryQueueProgress(int queueId) const {
    auto found = _queues.find(queueId);
    if (found == _queues.end()) return 0;
    const Queue& queue = found->second;
    // Tested before the sizes, so a queue that had nothing to read still ends at 1.
    if (queue.state == Queue::State::Finished) return 1;
    // No bytes are counted before the queue's turn comes, and this also avoids dividing by zero.
    // With 3 of 12 bytes read, the result is 0.25.
    if (queue.totalBytes == 0) return 0;
    return static_cast<double>(queue.loadedBytes) / static_cast<double>(queue.totalBytes);
}

bool AssetManager::isLibraryLoaded(std::string_view name) const {
    return std::any_of(_libraries.begin(), _libraries.end(),
                       [name](const auto& library) { return library->name() == name; });
}

bool AssetManager::isLibraryComplete(std::string_view name) const {
    return std::any_of(_libraries.begin(), _libraries.end(),
                       [name](const auto& library) { return library->name() == name && library->complete(); });
}

// Queues share one frame's budget: with 100 bytes, a first queue that ends after 60 leaves 40 for
// the next. The first unfinished queue stops the loop and stays at the front.
void AssetManager::advanceFrame() {
    std::vector<int> finished;
    std::size_t budget = BYTES_PER_FRAME;
    while (!_loadOrder.empty()) {
        Queue& queue = _queues.at(_loadOrder.front());
        budget -= loadSome(queue, budget);
        if (queue.state != Queue::State::Finished) break;
        finished.push_back(_loadOrder.front());
        _loadOrder.pop_front();
    }
    // Listeners may queue and load more; they see every finished queue already finished.
    for (int id : finished) dispatchEventWith(EVENT_LIBRARIES_LOADED, &id);
}

// Sums the file sizes for the progress. This waits until the queue's turn, so libraries loaded by
// earlier queues are not counted.
void AssetManager::beginQueue(Queue& queue) {
    queue.state = Queue::State::Loading;
    for (const std::string& name : queue.libraries) {
        if (isLibraryLoaded(name)) continue;
        std::error_code error;
        const auto path = _assets.root() / _descriptions.at(name).url;
        // With an error code, file_size does not throw; a file without a size adds nothing here
        // and startReading() deals with it.
        const auto size = std::filesystem::file_size(path, error);
        if (!error) queue.totalBytes += static_cast<std::size_t>(size);
    }
}

// Reads on from where the last frame stopped and returns the bytes used, at most `budget`. With a
// budget of 100 and files of 60 and 70 bytes, one call can read 60 and 40, and the next the last
// 30.
std::size_t AssetManager::loadSome(Queue& queue, std::size_t budget) {
    if (queue.state == Queue::State::Queued) beginQueue(queue);
    std::size_t used = 0;
    while (true) {
        if (!_reading) {
            if (queue.next == queue.libraries.size()) {
                queue.state = Queue::State::Finished;
                return used;
            }
            // The index moves on before the attempt, so a library that cannot be opened is passed
            // over and does not hold up the queue.
            const std::string& name = queue.libraries[queue.next++];
            if (isLibraryLoaded(name) || !startReading(name)) continue;
        }
        // Checked after opening, so a file may be opened in one frame and first read in the next.
        if (used == budget) return used;
        const std::size_t read = _reading->readSome(budget - used);
        used += read;
        queue.loadedBytes += read;
        if (!_reading->done()) return used;
        finishReading();
    }
}

bool AssetManager::startReading(const std::string& name) {
    const LibraryDescription& description = _descriptions.at(name);
    const auto path = _assets.locate(description.url);
    if (!path) return false;
    auto file = std::make_unique<ChunkedFile>(*path);
    if (file->failed()) {
        report(path->string(), "cannot read library '{}'", name);
        return false;
    }
    _reading = std::move(file);
    // Points into _descriptions and is set together with _reading; finishReading() clears both.
    _readingLibrary = &description;
    return true;
}

void AssetManager::finishReading() {
    const LibraryDescription& description = *_readingLibrary;
    // Everything needed from the reader is fetched before the reset. The reset comes before the
    // early returns, because loadSome() opens the next library only when _reading is null.
    const bool failed = _reading->failed();
    const std::size_t size = _reading->size();
    FileBytes bytes = _reading->take();
    _reading.reset();
    _readingLibrary = nullptr;
    if (failed) {
        report(description.url, "reading library '{}' broke off", description.name);
        return;
    }
    auto archive = ZipArchive::open(std::move(bytes), size, description.url);
    if (!archive) {
        report(description.url, "library '{}' is not loaded", description.name);
        return;
    }
    auto library = std::make_unique<AssetLibrary>(description, std::move(*archive));
    if (!library->complete())
        report(description.url, "library '{}' is loaded without the entries above", description.name);
    // An incomplete library is added too. Each is held by pointer, so data handed out from it
    // stays in place when the vector grows.
    _libraries.push_back(std::move(library));
}

// Asks each library in turn and reports only when none has the entry; one that is damaged in one
// library can still be found in a later one. The callers name `Found` themselves, which lets their
// lambdas convert to the function pointer.
template <class Found>
Found* AssetManager::findEntry(std::string_view kind, std::string_view name,
                               Found* (*lookup)(const AssetLibrary&, std::string_view)) const {
    for (const auto& library : _libraries)
        if (Found* found = lookup(*library, name)) return found;
    report("AssetManager", "no {} '{}' in the loaded libraries", kind, name);
    return nullptr;
}

std::optional<std::span<const std::uint8_t>> AssetManager::getCustomDataByName(std::string_view name) const {
    const auto* contents = findEntry<const AssetLibrary::Contents>(
        "custom data", name,
        [](const AssetLibrary& library, std::string_view entry) { return library.customData(entry); });
    // None means not found, while an entry without bytes gives an empty span. The span borrows the
    // library's memory.
    if (contents == nullptr) return std::nullopt;
    return contents->bytes();
}

std::optional<std::span<const std::uint8_t>> AssetManager::getAudioByName(std::string_view name) const {
    const auto* contents = findEntry<const AssetLibrary::Contents>(
        "sound", name, [](const AssetLibrary& library, std::string_view entry) { return library.audio(entry); });
    if (contents == nullptr) return std::nullopt;
    return contents->bytes();
}

// Unlike getAudioByName(), this neither reads the sound nor reports a missing one.
bool AssetManager::hasAudio(std::string_view name) const {
    return std::any_of(_libraries.begin(), _libraries.end(),
                       [name](const auto& library) { return library->hasAudio(name); });
}

const pugi::xml_document* AssetManager::getXmlByName(std::string_view name) const {
    return findEntry<const pugi::xml_document>(
        "XML", name, [](const AssetLibrary& library, std::string_view entry) { return library.xml(entry); });
}

}   // namespace ostrane

namespace ostrane {

platform::scene::TextureAtlas* AssetManager::getTextureAtlasByName(std::string_view name) {
    return getTextureAtlasByName(name, false, false, _contentScaleFactor);
}

platform::scene::TextureAtlas* AssetManager::getTextureAtlasByName(std::string_view name, bool mipMaps, bool repeat,
                                                                   double contentScale) {
    if (mipMaps || repeat)
        platform::codec::report("AssetManager", "atlas '{}' asked with mip maps or repeat, which are not kept", name);
    // The scale is part of the key, so one name asked for at scales 1 and 2 gives two atlases.
    auto key = std::make_pair(std::string(name), contentScale);
    if (auto found = _atlases.find(key); found != _atlases.end()) return found->second.get();
    const auto* source = findEntry<const AssetLibrary::Atlas>(
        "texture atlas", name,
        [](const AssetLibrary& library, std::string_view entry) { return library.atlas(entry); });
    std::unique_ptr<platform::scene::TextureAtlas> atlas;
    // A null source leaves the atlas null, and that null answers later requests with the same key,
    // so load the library before asking.
    if (source != nullptr) atlas = makeAtlas(*source, fmt::format("texture atlas '{}'", name), contentScale);
    // A failure is kept too, so that it is reported once and not at every request.
    return _atlases.emplace(std::move(key), std::move(atlas)).first->second.get();
}

// Every page joins the one atlas; a page that cannot be used is reported by the scene and left out, so only the
// textures on it are missing. Null when no page is usable.
std::unique_ptr<platform::scene::TextureAtlas>
AssetManager::makeAtlas(const AssetLibrary::Atlas& source, const std::string& sourceName, double contentScale) {
    auto atlas = std::make_unique<platform::scene::TextureAtlas>();
    for (std::size_t i = 0; i < source.pages.size(); ++i) {
        // The number tells pages apart in reports and counts from 0; a lone page goes by the atlas
        // name.
        const std::string pageName = source.pages.size() == 1 ? sourceName : fmt::format("{}, page {}", sourceName, i);
        const AssetLibrary::AtlasPage& page = source.pages[i];
        const auto image = page.image.bytes();
        auto texture = platform::scene::Texture::fromPngBytes({image.begin(), image.end()}, contentScale, pageName);
        if (texture) atlas->addPage(std::move(texture), page.xml, pageName);
    }
    if (atlas->pageCount() == 0) return nullptr;
    return atlas;
}

}   // namespace ostrane
