#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

struct Mix_Chunk;

namespace ostrane {

// The SDL2_mixer device: decoded sounds, a fixed set of channels that the caller hands out itself, and the end
// of each channel's play, flagged from the audio thread and collected on the main thread.
class Mixer {
public:
    static constexpr int CHANNELS = 32;

    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;

    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();

    // Opens the audio device; false (reported) when there is none, and the caller stays silent.
    bool open();
    bool isOpen() const { return _open; }

    // Decodes a WAV file; null (reported, naming the sound) when SDL_mixer cannot read it.
    Chunk load(std::span<const std::uint8_t> wav, std::string_view soundName);

    // Plays on the given channel, repeating `loops` times more (-1: until halted); false when it cannot.
    bool play(int channel, Mix_Chunk* chunk, int loops);
    void halt(int channel);
    void pause(int channel);
    void resume(int channel);
    void setVolume(int channel, double volume);   // 0..1
    void setPan(int channel, double pan);         // -1 left .. 1 right

    // True once for each end of play flagged on the channel since the last call.
    bool takeFinished(int channel) { return _finished[channel].exchange(false); }

private:
    static void onChannelFinished(int channel);

    static inline std::array<std::atomic<bool>, CHANNELS> _finished{};   // written by the audio thread
    bool _open = false;
};

}   // namespace ostrane
