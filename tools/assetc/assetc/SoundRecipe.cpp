/*
 * Turns a JSON sound description into tracks of timed notes. Reading checks the settings for the
 * whole sound first, then parses each track's instrument and pattern, and the longest pattern sets
 * the length of the sound. Optional values that are absent keep the defaults declared in the
 * structs. Faults are raised on the node they concern, so the message can point at the key.
 */
#include "assetc/SoundRecipe.h"

#include "assetc/JsonDocument.h"

#include <array>
#include <cmath>
#include <sstream>
#include <utility>

namespace assetc {

namespace {

SoundRecipe::Wave parseWave(const JsonNode& node) {
    static const std::array<std::pair<const char*, SoundRecipe::Wave>, 5> waves{{
        {"sine", SoundRecipe::Wave::Sine},
        {"square", SoundRecipe::Wave::Square},
        {"triangle", SoundRecipe::Wave::Triangle},
        {"saw", SoundRecipe::Wave::Saw},
        {"noise", SoundRecipe::Wave::Noise},
    }};
    const std::string name = node.text();
    for (const auto& [text, wave] : waves)
        if (name == text) return wave;
    // The function has no value to return here, so it relies on fail throwing.
    node.fail("expected sine, square, triangle, saw or noise");
}

// Callers pass the field's own initial value as the fallback, which keeps each default in the
// struct alone.
double optionalNumber(const JsonNode& object, const std::string& key, double fallback) {
    const auto member = object.find(key);
    return member ? member->number() : fallback;
}

SoundRecipe::Instrument parseInstrument(const JsonNode& node) {
    SoundRecipe::Instrument instrument;
    instrument.wave = parseWave(node.at("wave"));
    instrument.attack = optionalNumber(node, "attack", instrument.attack);
    instrument.decay = optionalNumber(node, "decay", instrument.decay);
    instrument.sustain = optionalNumber(node, "sustain", instrument.sustain);
    instrument.release = optionalNumber(node, "release", instrument.release);
    instrument.gain = optionalNumber(node, "gain", instrument.gain);
    instrument.pan = optionalNumber(node, "pan", instrument.pan);
    instrument.sweep = optionalNumber(node, "sweep", instrument.sweep);
    instrument.vibrato = optionalNumber(node, "vibrato", instrument.vibrato);
    instrument.lowpass = optionalNumber(node, "lowpass", instrument.lowpass);
    if (instrument.attack < 0 || instrument.decay < 0 || instrument.release < 0 || instrument.sweep <= 0)
        node.fail("envelope times must not be negative and the sweep must be positive");
    return instrument;
}

// "A4" is 440 Hz; names are C D E F G A B, optionally followed by # or b, then the octave.
bool noteFrequency(const std::string& token, double& frequency) {
    // Octave numbers change at C, so A and B are the highest notes of their octave, not the
    // lowest.
    static const std::array<int, 7> semitones{9, 11, 0, 2, 4, 5, 7};   // A B C D E F G from C
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return false;
    int semitone = semitones[static_cast<std::size_t>(token[0] - 'A')];
    std::size_t next = 1;
    // An accidental may cross the octave: Cb4 gives -1 and so the same pitch as B3.
    if (token[next] == '#' || token[next] == 'b') semitone += token[next++] == '#' ? 1 : -1;
    // Exactly one octave digit must end the token. The length is tested first, so "C#" is refused
    // before its missing digit is read.
    if (next + 1 != token.size() || token[next] < '0' || token[next] > '8') return false;
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; C4 gives 60, nine semitones lower, about 261.6 Hz.
    const int midi = 12 * (token[next] - '0' + 1) + semitone;
    frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// A pattern is a row of steps separated by blanks: a note name starts a note, "x" an unpitched hit, "-" holds
// the note before one step longer, "." is a rest and "|" (a bar line) is ignored.
std::vector<SoundRecipe::Note> parsePattern(const JsonNode& node, int& length) {
    std::vector<SoundRecipe::Note> notes;
    std::istringstream tokens(node.text());
    std::string token;
    int step = 0;
    bool holding = false;
    while (tokens >> token) {
        // Skipping the step count here lets a hold run across a bar line: "C4 | -" is one note of
        // two steps.
        if (token == "|") continue;
        if (token == "-") {
            // While holding is true there is at least one note, which makes notes.back() valid
            // below.
            if (!holding) node.fail("\"-\" at step " + std::to_string(step) + " holds no note");
            ++notes.back().steps;
        } else if (token == ".") {
            holding = false;
        } else {
            // An unpitched hit keeps the frequency 0.
            double frequency = 0;
            if (token != "x" && !noteFrequency(token, frequency))
                node.fail("\"" + token + "\" at step " + std::to_string(step) + " is not a note like C4, F#3 or Bb2");
            notes.push_back({step, 1, frequency});
            holding = true;
        }
        ++step;
    }
    // Rests count too, so trailing ones lengthen the sound.
    length = step;
    return notes;
}

}   // namespace

SoundRecipe SoundRecipe::read(const std::filesystem::path& file) {
    const JsonDocument document(file);
    const JsonNode root = document.root();
    SoundRecipe recipe;
    recipe.channels = root.positiveInteger("channels");
    if (recipe.channels > 2) root.at("channels").fail("expected 1 (mono) or 2 (stereo)");
    recipe.tempo = root.number("tempo");
    recipe.stepBeats = root.number("step");
    // stepSeconds divides by the tempo, so zero must not get through.
    if (recipe.tempo <= 0 || recipe.stepBeats <= 0) root.fail("tempo and step must be positive");
    if (const auto loop = root.find("loop")) recipe.loop = loop->boolean();
    recipe.volume = optionalNumber(root, "volume", recipe.volume);
    for (const auto& track : root.at("tracks").items()) {
        int length = 0;
        recipe.tracks.push_back({parseInstrument(track.at("instrument")), parsePattern(track.at("pattern"), length)});
        recipe.steps = std::max(recipe.steps, length);
    }
    // Reached with no tracks, or with patterns that are blank or hold only bar lines; a pattern of
    // rests alone passes.
    if (recipe.steps == 0) root.at("tracks").fail("needs at least one pattern with a step");
    return recipe;
}

}   // namespace assetc
