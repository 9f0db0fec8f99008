/*
 * Drives SDL_mixer channels by number and turns its end-of-play callback into flags that
 * takeFinished collects. open has to succeed before load or play can, as decoding converts to the
 * device's format. The flags are static because the callback is a plain function without an
 * object, so all mixers share them.
 */
#include "ostrane/Mixer.h"
#include "platform/codec/Report.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ostrane {

using platform::codec::report;

namespace {

constexpr int FREQUENCY = 44100;
constexpr int CHUNK_SIZE = 1024;

Uint8 panGain(double side) {
    return static_cast<Uint8>(std::lround(255 * std::clamp(side, 0.0, 1.0)));
}

}   // namespace

Mixer::~Mixer() {
    if (!_open) return;
    // Unhooked before the halt, since halting a playing channel calls the callback too.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::open() {
    if (_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, CHUNK_SIZE) != 0) {
        report("audio", "no audio device ({}); sounds run silent", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(CHANNELS);
    for (auto& flag : _finished) flag = false;
    Mix_ChannelFinished(&Mixer::onChannelFinished);
    _open = true;
    return true;
}

void Mixer::onChannelFinished(int channel) {
    if (channel >= 0 && channel < CHANNELS) _finished[channel] = true;
}

void Mixer::ChunkFree::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

Mixer::Chunk Mixer::load(std::span<const std::uint8_t> wav, std::string_view soundName) {
    Chunk chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
    if (!chunk) report(fmt::format("sound '{}'", soundName), "cannot decode: {}", Mix_GetError());
    return chunk;
}

bool Mixer::play(int channel, Mix_Chunk* chunk, int loops) {
    // Cleared before the start: a very short sound could end on the audio thread before a later
    // clear, which would wipe out its end.
    _finished[channel] = false;
    return Mix_PlayChannel(channel, chunk, loops) == channel;
}

void Mixer::halt(int channel) {
    Mix_HaltChannel(channel);
    _finished[channel] = false;   // a halt is no end of play
}

void Mixer::pause(int channel) {
    Mix_Pause(channel);
}
void Mixer::resume(int channel) {
    Mix_Resume(channel);
}

void Mixer::setVolume(int channel, double volume) {
    // The clamp also keeps out negatives, which Mix_Volume takes as a query that changes nothing;
    // 0.5 gives 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(MIX_MAX_VOLUME * std::clamp(volume, 0.0, 1.0))));
}

void Mixer::setPan(int channel, double pan) {
    // Only the far side is turned down: a pan of 0.5 gives 128 left and 255 right.
    Mix_SetPanning(channel, panGain(1 - pan), panGain(1 + pan));
}

}   // namespace ostrane
