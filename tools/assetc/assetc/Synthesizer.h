#pragma once
#include "assetc/AudioClip.h"
#include "assetc/SoundRecipe.h"

#include <cstdint>
#include <vector>

namespace assetc {

// Plays a recipe into samples: each note of each track through its instrument, tracks panned and summed, the mix
// scaled to the recipe's peak volume. Deterministic: the noise comes from a fixed-seed generator per track.
class Synthesizer {
public:
    static AudioClip render(const SoundRecipe& recipe);

private:
    static std::vector<float> renderTrack(const SoundRecipe& recipe, const SoundRecipe::Track& track,
                                          std::size_t frames);
    static void renderNote(const SoundRecipe& recipe, const SoundRecipe::Instrument& instrument,
                           const SoundRecipe::Note& note, std::uint32_t& noise, std::vector<float>& out);
    static double frequency(const SoundRecipe::Instrument& instrument, double base, double time, double length);
    static double envelope(const SoundRecipe::Instrument& instrument, double time, double gate);
};

}   // namespace assetc
