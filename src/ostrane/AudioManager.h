#pragma once
#include "ostrane/AssetFolder.h"
#include "ostrane/AudioInstance.h"
#include "ostrane/AudioItem.h"
#include "ostrane/Mixer.h"
#include "platform/runtime/Singleton.h"
#include "platform/scene/Event.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrane {

// The sounds and music of cfg/audio.xml, played from the sound entries of the loaded libraries on SDL2_mixer,
// or silently (headless, or without an audio device) with each play lasting as long as its WAV says. Holds the
// audio, music and sound switches and volumes, and the music of the windows on screen.
class AudioManager : public platform::runtime::Singleton<AudioManager> {
public:
    static constexpr std::string_view AUDIO_CONFIG = "cfg/audio.xml";

    explicit AudioManager(Lock) {}
    ~AudioManager();

    // Reads the items of cfg/audio.xml and, unless silent, opens the audio device; false (reported) when the
    // config is missing or malformed. Items are decoded as their libraries load (dynamic ones at first play).
    bool init(const AssetFolder& assets, bool silent);
    // Moves silent plays on and delivers the ends of play; called once per frame with its elapsed time.
    void advanceFrame(double elapsedSeconds);

    // The id of an item by name, or -1 (reported) for an unknown name.
    int getAudioItemId(std::string_view name) const;
    // Plays the item, repeating it `loops` times more (a looping item repeats until stopped), as a play of its
    // own: plays of one item overlap. None when audio or the item's category is off, within the item's minimum
    // interval, or while all Mixer::CHANNELS plays sound. Keep the handle for as long as the play is set, tweened,
    // listened to or in the pause tree.
    std::shared_ptr<AudioInstance> playSound(int itemId, double volume = 1, double pan = 0, int loops = 0);

    bool audioEnabled() const { return _audioEnabled; }
    void enableAudio();
    void disableAudio();   // mutes what plays and starts nothing new; enableAudio brings it back
    bool musicEnabled() const { return _musicEnabled; }
    void enableMusic();
    void disableMusic();   // stops the music; enableMusic starts the wanted window music again
    bool soundEnabled() const { return _soundEnabled; }
    void enableSound();
    void disableSound();   // mutes the sounds that play and starts no new ones
    double musicVolume() const { return _musicVolume; }
    void setMusicVolume(double volume);
    double soundVolume() const { return _soundVolume; }
    void setSoundVolume(double volume);

    // A window on screen asks for its music; the latest asking window that is still on screen is heard.
    void playWindowMusic(const void* window, int itemId);
    void stopWindowMusic(const void* window);
    const AudioInstance* windowMusic() const { return _music.get(); }

    // The application's pause: every play holds until resume, whatever its own pause.
    void pause();
    void resume();
    bool suspended() const { return _suspended; }
    bool silent() const { return !_mixer.isOpen(); }

private:
    friend class AudioInstance;

    struct Slot {
        AudioItem item;
        double lastPlayMs = -1;
        bool prepared = false;
        bool unusable = false;   // its sound could not be read: reported once, never played
        double seconds = 0;      // length of one pass, from the WAV header
        Mixer::Chunk chunk;
    };

    void onLibrariesLoaded(platform::scene::Event& event);
    bool prepare(Slot& slot);
    void releaseInstances();
    std::shared_ptr<AudioInstance> freeInstance();
    int freeChannel() const;
    void releaseChannel(int channel) {
        if (channel >= 0) _channelOwners[channel] = nullptr;
    }
    void deliverFinishedChannels();
    void refreshMusic();
    void applyGains();
    double gainOf(int itemId) const;
    Mixer& mixer() { return _mixer; }
    template <class F>
    void forEachInstance(F f);

    Mixer _mixer;
    std::vector<Slot> _slots;
    std::map<std::string, int, std::less<>> _ids;
    std::vector<std::shared_ptr<AudioInstance>> _instances;         // every play's instance, used again when free
    std::array<AudioInstance*, Mixer::CHANNELS> _channelOwners{};   // also silent, where they count the plays
    std::vector<std::pair<const void*, int>> _musicRequests;        // window, item id; the last one is heard
    std::shared_ptr<AudioInstance> _music;
    double _nowMs = 0;
    bool _audioEnabled = true;
    bool _musicEnabled = true;
    bool _soundEnabled = true;
    double _musicVolume = 1;
    double _soundVolume = 1;
    bool _suspended = false;
};

}   // namespace ostrane
