#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace assetc {

// A sound as its author writes it (sounds/<name>.json): tracks of notes on a step grid, each track played by one
// simple instrument (an oscillator or noise through an ADSR envelope). Sound effects are one short pattern; music
// loops are several tracks whose tails wrap around to the start so that the sound repeats without a seam.
struct SoundRecipe {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    struct Instrument {
        Wave wave = Wave::Sine;
        double attack = 0.005;   // seconds
        double decay = 0.05;     // seconds
        double sustain = 0.7;    // level, 0 to 1
        double release = 0.05;   // seconds
        double gain = 0.5;
        double pan = 0;       // -1 left to 1 right
        double sweep = 1;     // frequency factor reached at the end of each note (1: steady pitch)
        double vibrato = 0;   // depth in semitones, at 5.5 Hz
        double lowpass = 0;   // cut-off in Hz; 0 for none
    };

    struct Note {
        int step = 0;           // first step
        int steps = 1;          // steps held
        double frequency = 0;   // Hz; for noise only the timing counts
    };

    struct Track {
        Instrument instrument;
        std::vector<Note> notes;
    };

    int channels = 1;
    double tempo = 120;        // beats per minute
    double stepBeats = 0.25;   // one pattern step, in beats
    int steps = 0;             // length of the sound in steps: the longest pattern
    bool loop = false;
    double volume = 0.9;   // peak level after mixing
    std::vector<Track> tracks;

    double stepSeconds() const { return stepBeats * 60 / tempo; }

    // Reads a recipe; an AssetError names the file and the key of any fault, a bad note included.
    static SoundRecipe read(const std::filesystem::path& file);
};

}   // namespace assetc
