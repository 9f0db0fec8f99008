/*
 * Renders a sound recipe into interleaved float samples. render() sizes the clip, has
 * renderTrack() produce each track in mono, pans and adds it to the mix, and finally scales the
 * whole mix. Within a track, renderNote() adds each note to the same buffer, running an oscillator
 * through a low-pass filter and an envelope. Times are in seconds until they are multiplied by the
 * sample rate.
 */
#include "assetc/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetc {

namespace {

constexpr double VIBRATO_RATE = 5.5;

// Expects a phase from 0 up to but not including 1, one cycle, and returns a value from -1 to 1.
// Only the noise wave ignores the phase and advances the generator's state instead.
double oscillator(SoundRecipe::Wave wave, double phase, std::uint32_t& noise) {
    switch (wave) {
    case SoundRecipe::Wave::Sine: return std::sin(2 * std::numbers::pi * phase);
    case SoundRecipe::Wave::Square: return phase < 0.5 ? 1.0 : -1.0;
    case SoundRecipe::Wave::Triangle: return 4 * std::abs(phase - 0.5) - 1;
    case SoundRecipe::Wave::Saw: return 2 * phase - 1;
    case SoundRecipe::Wave::Noise:
        noise = noise * 1664525u + 1013904223u;
        // The upper 24 bits, 0 to 2^24 - 1, divided by 2^23 and shifted down by 1, cover -1 up to
        // just below 1.
        return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1;
    }
    return 0;
}

double longestRelease(const SoundRecipe& recipe) {
    double longest = 0;
    for (const auto& track : recipe.tracks) longest = std::max(longest, track.instrument.release);
    return longest;
}

}   // namespace

AudioClip Synthesizer::render(const SoundRecipe& recipe) {
    double seconds = recipe.steps * recipe.stepSeconds();
    // A one-shot sound gets room for its last notes to fade. A loop must keep its exact musical
    // length, so its tails wrap round in renderNote() instead.
    if (!recipe.loop) seconds += longestRelease(recipe);
    const auto frames = static_cast<std::size_t>(std::ceil(seconds * AudioClip::SAMPLE_RATE));

    AudioClip clip;
    clip.channels = recipe.channels;
    clip.samples.assign(frames * static_cast<std::size_t>(recipe.channels), 0.0f);
    for (const auto& track : recipe.tracks) {
        const auto mono = renderTrack(recipe, track, frames);
        // Equal-power panning keeps a centred track as loud as a hard-panned one.
        const double angle = (std::clamp(track.instrument.pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
        // Pan -1 gives angle 0 and gains 1 and 0; pan 0 gives about 0.707 on both. There are two
        // gains, so a recipe may have at most two channels; with one, they are not used.
        const double gains[2] = {std::cos(angle), std::sin(angle)};
        for (std::size_t frame = 0; frame < frames; ++frame)
            for (int channel = 0; channel < recipe.channels; ++channel)
                clip.samples[frame * static_cast<std::size_t>(recipe.channels) + static_cast<std::size_t>(channel)] +=
                    static_cast<float>(mono[frame] * (recipe.channels == 1 ? 1.0 : gains[channel]));
    }

    float peak = 0;
    for (float sample : clip.samples) peak = std::max(peak, std::abs(sample));
    // Quiet mixes are raised as well as loud ones lowered: with a peak of 0.5 and a volume of 0.8,
    // each sample is multiplied by 1.6. Silence is left alone, since its peak would be a zero
    // divisor.
    if (peak > 0)
        for (float& sample : clip.samples) sample *= static_cast<float>(recipe.volume) / peak;
    return clip;
}

std::vector<float> Synthesizer::renderTrack(const SoundRecipe& recipe, const SoundRecipe::Track& track,
                                            std::size_t frames) {
    std::vector<float> out(frames, 0.0f);
    // One state runs through all notes of the track, so successive noise notes differ while every
    // render of the recipe is the same.
    std::uint32_t noise = 0x2545F491u;
    for (const auto& note : track.notes) renderNote(recipe, track.instrument, note, noise, out);
    return out;
}

void Synthesizer::renderNote(const SoundRecipe& recipe, const SoundRecipe::Instrument& instrument,
                             const SoundRecipe::Note& note, std::uint32_t& noise, std::vector<float>& out) {
    const double rate = AudioClip::SAMPLE_RATE;
    const double gate = note.steps * recipe.stepSeconds();
    const double length = gate + instrument.release;
    const auto first = static_cast<std::size_t>(std::lround(note.step * recipe.stepSeconds() * rate));
    const auto count = static_cast<std::size_t>(std::ceil(length * rate));
    // A one-pole low-pass smooths the harsher waves; its coefficient follows from the cut-off.
    const double smoothing =
        instrument.lowpass > 0 ? 1 - std::exp(-2 * std::numbers::pi * instrument.lowpass / rate) : 1;
    // The phase is accumulated step by step, not computed from the time, so that sweep and vibrato
    // change the pitch without jumps in the wave.
    double phase = 0, filtered = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / rate;
        filtered += smoothing * (oscillator(instrument.wave, phase, noise) - filtered);
        phase = std::fmod(phase + frequency(instrument, note.frequency, time, length) / rate, 1.0);
        std::size_t frame = first + i;
        if (frame >= out.size()) {
            if (!recipe.loop) break;
            frame %= out.size();   // a looping sound's tails wrap to its start
        }
        out[frame] += static_cast<float>(filtered * envelope(instrument, time, gate) * instrument.gain);
    }
}

double Synthesizer::frequency(const SoundRecipe::Instrument& instrument, double base, double time, double length) {
    // Sweep is the ratio of end to start frequency, reached over the whole note including its
    // release: 440 Hz with sweep 2 passes 622 Hz halfway and ends at 880 Hz. A sweep of 1 keeps
    // the pitch.
    double frequency = base * std::pow(instrument.sweep, time / length);
    if (instrument.vibrato > 0)
        frequency *= std::pow(2.0, instrument.vibrato * std::sin(2 * std::numbers::pi * VIBRATO_RATE * time) / 12);
    return frequency;
}

double Synthesizer::envelope(const SoundRecipe::Instrument& instrument, double time, double gate) {
    // The level while the note is held: a rise to 1, a fall to the sustain level, then constant. A
    // zero attack or decay fails its test, so it is never divided by.
    const auto held = [&](double t) {
        if (t < instrument.attack) return t / instrument.attack;
        if (t < instrument.attack + instrument.decay)
            return 1 - (1 - instrument.sustain) * (t - instrument.attack) / instrument.decay;
        return instrument.sustain;
    };
    if (time < gate) return held(time);
    if (instrument.release <= 0) return 0;
    // The release starts from the level reached at the gate, so a note let go during its attack
    // does not jump. With attack 0.2, gate 0.1 and release 0.4, the level is 0.5 at the gate and
    // 0.25 at time 0.3.
    return std::max(0.0, held(gate) * (1 - (time - gate) / instrument.release));
}

}   // namespace assetc
