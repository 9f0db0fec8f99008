/*
 * Turns configured items into running plays and keeps the music of the topmost request going. Item
 * ids index the slots, which hold the decoded sound, while a shared pool of instances serves all
 * items. A play needs a free channel, a prepared slot and a free instance, and its channel stays
 * owned until the play ends. Ends come from the mixer's finished channels, or from elapsed time
 * when silent. Changes of switches, volumes and suspension are stored first and then pushed to the
 * instances, which read them back from here.
 */
#include "ostrane/AudioManager.h"
#include "ostrane/AssetManager.h"
#include "ostrane/WavInfo.h"
#include "platform/codec/Report.h"

#include <algorithm>

namespace ostrane {

using platform::codec::report;

// Each instance is held while it is visited, so that a new play that a listener starts takes another one; such
// plays wait for the next call.
template <class F>
void AudioManager::forEachInstance(F f) {
    // The count is taken once and elements are reached by index, because a listener's play may
    // append to the vector and move its storage.
    const std::size_t count = _instances.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<AudioInstance> instance = _instances[i];
        f(*instance);
    }
}

AudioManager::~AudioManager() {
    // The asset manager may already be gone at shutdown, and then there is nothing to unsubscribe
    // from.
    if (AssetManager::exists())
        AssetManager::instance().removeEventListener(AssetManager::EVENT_LIBRARIES_LOADED, this,
                                                     &AudioManager::onLibrariesLoaded);
    releaseInstances();   // while the rest of the manager, mixer included, is up
    _slots.clear();
}

// Every play stops; an instance that someone still holds stays, inert, without the manager.
void AudioManager::releaseInstances() {
    // Detached before the list is cleared, since a handle kept elsewhere would otherwise point to
    // a manager that no longer knows it.
    for (const auto& instance : _instances) instance->detach();
    _instances.clear();
    _music = nullptr;
}

bool AudioManager::init(const AssetFolder& assets, bool silent) {
    _musicRequests.clear();
    // Plays stop before the slots go, because they use the slots' chunks and look up their gain by
    // slot index.
    releaseInstances();   // a second init starts over
    _slots.clear();
    _ids.clear();
    pugi::xml_document config;
    if (!assets.loadXml(config, AUDIO_CONFIG)) return false;
    const pugi::xml_node root = config.child("audio");
    if (!root) {
        report(AUDIO_CONFIG, "the root element must be 'audio'");
        return false;
    }
    for (const pugi::xml_node& node : root.children()) {
        const std::string_view element = node.name();
        if (element != "sound" && element != "music") continue;
        AudioItem item = AudioItem::fromXml(node, AUDIO_CONFIG);
        if (item.name.empty() || _ids.contains(item.name)) {
            report(AUDIO_CONFIG, "a {} without a name or with a name used before ('{}'); left out", element, item.name);
            continue;
        }
        // The id is the slot's index, so slots must not be reordered or removed while ids are in
        // use. The name is copied here before the item is moved into its slot.
        _ids.emplace(item.name, static_cast<int>(_slots.size()));
        // These join one common pool: an instance is not tied to this item and takes its item id
        // only when a play starts.
        for (int i = 0; i < item.cachedInstances; ++i) _instances.push_back(std::make_shared<AudioInstance>(*this));
        _slots.emplace_back().item = std::move(item);
    }
    if (!silent) _mixer.open();
    AssetManager::instance().addEventListener(AssetManager::EVENT_LIBRARIES_LOADED, this,
                                              &AudioManager::onLibrariesLoaded);
    return true;
}

// A new library may bring the sound of an item that could not be read before: it gets another chance.
void AudioManager::onLibrariesLoaded(platform::scene::Event&) {
    const AssetManager& assets = AssetManager::instance();
    for (Slot& slot : _slots) {
        // Asking hasAudio first avoids a report for each item whose library is not loaded yet.
        if (slot.prepared || !assets.hasAudio(slot.item.name)) continue;
        slot.unusable = false;
        if (!slot.item.dynamic) prepare(slot);
    }
}

bool AudioManager::prepare(Slot& slot) {
    // Both outcomes are remembered, so a sound that failed is not read and reported again at each
    // play, until a library load clears the mark.
    if (slot.prepared || slot.unusable) return slot.prepared;
    const auto bytes = AssetManager::instance().getAudioByName(slot.item.name);
    const auto info = bytes ? WavInfo::read(*bytes, slot.item.name) : std::nullopt;
    // A silent manager needs only the duration from the header, so it decodes nothing and a
    // missing chunk does not count as a failure.
    if (info && !silent()) slot.chunk = _mixer.load(*bytes, slot.item.name);
    slot.unusable = !info || (!silent() && slot.chunk == nullptr);
    slot.prepared = !slot.unusable;
    if (info) slot.seconds = info->durationSeconds();
    return slot.prepared;
}

int AudioManager::getAudioItemId(std::string_view name) const {
    auto found = _ids.find(name);
    if (found != _ids.end()) return found->second;
    report(AUDIO_CONFIG, "no item '{}'", name);
    return -1;
}

std::shared_ptr<AudioInstance> AudioManager::playSound(int itemId, double volume, double pan, int loops) {
    if (itemId < 0 || itemId >= static_cast<int>(_slots.size()) || !_audioEnabled) return nullptr;
    Slot& slot = _slots[itemId];
    const bool music = slot.item.kind == AudioItem::Kind::Music;
    if (!(music ? _musicEnabled : _soundEnabled)) return nullptr;
    // A negative last time means never played. With an interval of 100 ms and a last play at 1000,
    // a play at 1050 is refused and one at 1100 goes ahead.
    if (slot.lastPlayMs >= 0 && _nowMs - slot.lastPlayMs < slot.item.minIntervalMs) return nullptr;
    const int channel = freeChannel();
    // Checked before the play time is stored, so a play refused here does not start the minimum
    // interval.
    if (channel < 0 || !prepare(slot)) return nullptr;
    std::shared_ptr<AudioInstance> instance = freeInstance();
    // Ownership is set before start, because a start that fails releases the channel again and
    // would otherwise leave a stale owner.
    _channelOwners[channel] = instance.get();
    instance->start(itemId, channel, slot.chunk.get(), slot.seconds, volume, pan,
                    slot.item.loop ? -1 : std::max(loops, 0));
    slot.lastPlayMs = _nowMs;
    return instance->playing() ? instance : nullptr;
}

// An instance is free once its play has ended and nobody but the manager holds it.
std::shared_ptr<AudioInstance> AudioManager::freeInstance() {
    for (const auto& instance : _instances)
        if (!instance->playing() && instance.use_count() == 1) return instance;
    return _instances.emplace_back(std::make_shared<AudioInstance>(*this));
}

int AudioManager::freeChannel() const {
    for (int channel = 0; channel < Mixer::CHANNELS; ++channel)
        if (_channelOwners[channel] == nullptr) return channel;
    return -1;
}

void AudioManager::advanceFrame(double elapsedSeconds) {
    // This clock moves only here, so two plays of an item within one frame are 0 ms apart: the
    // second is refused if the item has any minimum interval.
    _nowMs += elapsedSeconds * 1000;
    if (silent()) {
        forEachInstance([elapsedSeconds](AudioInstance& instance) { instance.advance(elapsedSeconds); });
    } else {
        deliverFinishedChannels();
    }
}

// Held while its completion is announced, so that a listener's new play takes another instance.
void AudioManager::deliverFinishedChannels() {
    for (int channel = 0; channel < Mixer::CHANNELS; ++channel) {
        AudioInstance* owner = _channelOwners[channel];
        if (owner == nullptr || !_mixer.takeFinished(channel)) continue;
        const std::shared_ptr<AudioInstance> held = owner->shared_from_this();
        owner->complete();
    }
}

double AudioManager::gainOf(int itemId) const {
    const AudioItem& item = _slots[itemId].item;
    // A switched-off category gives 0 and leaves its volume untouched for later. Otherwise the
    // factors multiply: a music volume of 0.5 and a volFactor of 0.8 give 0.4, which the instance
    // scales by its own volume.
    if (!_audioEnabled) return 0;
    if (item.kind == AudioItem::Kind::Music) return _musicEnabled ? _musicVolume * item.volFactor : 0;
    return _soundEnabled ? _soundVolume * item.volFactor : 0;
}

void AudioManager::applyGains() {
    forEachInstance([](AudioInstance& instance) { instance.applyGain(); });
}

void AudioManager::enableAudio() {
    _audioEnabled = true;
    applyGains();
    // Music requested while audio was off never started, so it is started now; music that was only
    // muted plays on.
    refreshMusic();
}

void AudioManager::disableAudio() {
    _audioEnabled = false;
    applyGains();
}

void AudioManager::enableMusic() {
    _musicEnabled = true;
    refreshMusic();
}

void AudioManager::disableMusic() {
    _musicEnabled = false;
    // The window requests are kept, which is how enableMusic knows what to start again.
    if (_music != nullptr) _music->stop();
    _music = nullptr;
}

void AudioManager::enableSound() {
    _soundEnabled = true;
    applyGains();
}

void AudioManager::disableSound() {
    _soundEnabled = false;
    applyGains();
}

void AudioManager::setMusicVolume(double volume) {
    _musicVolume = std::clamp(volume, 0.0, 1.0);
    applyGains();
}

void AudioManager::setSoundVolume(double volume) {
    _soundVolume = std::clamp(volume, 0.0, 1.0);
    applyGains();
}

void AudioManager::playWindowMusic(const void* window, int itemId) {
    // Dropping the window's earlier request keeps one per window and moves it to the end: with
    // A:1, B:2, a request of A for 3 leaves B:2, A:3.
    stopWindowMusic(window);
    _musicRequests.emplace_back(window, itemId);
    refreshMusic();
}

void AudioManager::stopWindowMusic(const void* window) {
    std::erase_if(_musicRequests, [window](const auto& request) { return request.first == window; });
    refreshMusic();
}

void AudioManager::refreshMusic() {
    const int wanted = _musicRequests.empty() ? -1 : _musicRequests.back().second;
    // The same item wanted by another window plays on without a restart.
    if (_music != nullptr && _music->playing() && _music->itemId() == wanted) return;
    if (_music != nullptr) _music->stop();
    // If the play is refused, nothing is heard until a later call here tries again.
    _music = wanted >= 0 ? playSound(wanted) : nullptr;
}

void AudioManager::pause() {
    // Set before the visit, because applyPause reads it; plays started during the suspension pause
    // themselves in start.
    _suspended = true;
    forEachInstance([](AudioInstance& instance) { instance.applyPause(); });
}

void AudioManager::resume() {
    _suspended = false;
    forEachInstance([](AudioInstance& instance) { instance.applyPause(); });
}

}   // namespace ostrane
