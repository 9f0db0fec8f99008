#pragma once
#include "platform/scene/Event.h"

#include <memory>
#include <vector>

namespace ostrane {
class AudioInstance;
}

namespace tidewhistle {

class GameplayManager;

// The sounds of the run: each play stands in the pause tree under the run, so it pauses and resumes with it,
// and leaves the tree when it ends by itself, is cleaned or is stopped at the run's reset.
class RunSounds final {
public:
    RunSounds();

    // Plays the item; the play, or none when nothing started. Started while the run is paused, it waits paused.
    std::shared_ptr<ostrane::AudioInstance> playSound(GameplayManager& run, int itemId, double volume = 1,
                                                      double pan = 0, int loops = 0);
    void cleanSound(const std::shared_ptr<ostrane::AudioInstance>& sound);   // out of the tree, stopped
    void stopAll(GameplayManager& run);   // every play of the run out of the tree, stopped

private:
    void onPlaybackComplete(platform::scene::Event& event);
    void release(ostrane::AudioInstance& sound);   // no longer listened to nor held

    std::vector<std::shared_ptr<ostrane::AudioInstance>> _playing;
};

}   // namespace tidewhistle
