#pragma once
#include "platform/scene/EventDispatcher.h"

#include <string_view>

struct Mix_Chunk;

namespace ostrane {

class AudioManager;

// One play of an audio item: its volume (0 to 1, may change while it plays and be tweened), its pause (it
// belongs to the pause tree), and the end of play, announced on the main thread. Instances belong to the
// AudioManager and are used again for later plays of the same item once they have ended or been stopped.
class AudioInstance : public platform::scene::EventDispatcher {
public:
    // Sent when the play comes to its end by itself; not after stop().
    static constexpr std::string_view EVENT_PLAYBACK_COMPLETE = "EVENT_PLAYBACK_COMPLETE";

    AudioInstance(AudioManager& manager, int itemId) : _manager(manager), _itemId(itemId) {}
    ~AudioInstance() override;

    int itemId() const { return _itemId; }
    bool playing() const { return _playing; }

    double volume() const { return _volume; }
    void setVolume(double volume);
    double pan() const { return _pan; }

    void stop();

    bool paused() const { return _paused; }
    void pause();
    void resume();

private:
    friend class AudioManager;

    // Starts a play on the mixer channel (-1 when silent), lasting `seconds` per pass, repeated `loops` more
    // times (-1: until stopped).
    void start(int channel, Mix_Chunk* chunk, double seconds, double volume, double pan, int loops);
    void advance(double seconds);   // a silent play moves on by the frame's time
    void complete();
    void applyGain();
    void applyPause();
    void end();

    AudioManager& _manager;
    int _itemId;
    bool _playing = false;
    bool _paused = false;
    double _volume = 1;
    double _pan = 0;
    int _channel = -1;
    double _passSeconds = 0;   // length of one pass
    double _position = 0;      // seconds into the current pass, for a silent play
    int _loopsLeft = 0;        // passes after the current one; -1 without end
};

} // namespace ostrane
