#pragma once
#include "platform/scene/EventDispatcher.h"

#include <memory>
#include <string_view>

struct Mix_Chunk;

namespace ostrane {

class AudioManager;

// One play of an audio item: its volume (0 to 1, may change while it plays and be tweened), its pause (it
// belongs to the pause tree), and the end of play, announced on the main thread. Every play has an instance of
// its own, held by the AudioManager and by whoever keeps the handle that playSound gave, so what is set on it or
// listens to it concerns that play alone; the manager uses it for another play only once the play has ended and
// nobody else holds it, and then without its listeners.
class AudioInstance : public platform::scene::EventDispatcher, public std::enable_shared_from_this<AudioInstance> {
public:
    // Sent when the play comes to its end by itself; not after stop().
    static constexpr std::string_view EVENT_PLAYBACK_COMPLETE = "EVENT_PLAYBACK_COMPLETE";

    explicit AudioInstance(AudioManager& manager) : _manager(&manager) {}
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

    // Starts a play of the item on the channel, lasting `seconds` per pass, repeated `loops` more times (-1: until
    // stopped). Silent, the channel only counts the play against the budget.
    void start(int itemId, int channel, Mix_Chunk* chunk, double seconds, double volume, double pan, int loops);
    void advance(double seconds);   // a silent play moves on by the frame's time
    void complete();
    void applyGain();
    void applyPause();
    void end();
    void detach();          // the manager goes: the play stops and the instance stays inert
    bool audible() const;   // playing on a mixer channel

    AudioManager* _manager;   // none once the manager has gone
    int _itemId = -1;
    bool _playing = false;
    bool _paused = false;
    double _volume = 1;
    double _pan = 0;
    int _channel = -1;         // while it plays
    double _passSeconds = 0;   // length of one pass
    double _position = 0;      // seconds into the current pass, for a silent play
    int _loopsLeft = 0;        // passes after the current one; -1 without end
};

}   // namespace ostrane
