/*
 * Renders small JSON recipes to audio and checks length, loop wrap-around, loudness, WAV header
 * and error messages. Text from recipe() is written to a file, read back by SoundRecipe and then
 * rendered, so the tests cover the path from file to samples. The malformed cases stop at
 * SoundRecipe::read.
 */
#include "AssetFixture.h"

#include "assetc/SoundRecipe.h"
#include "assetc/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace assetc::test {
namespace {

// The extra text lands inside the instrument object right after the release value, so it must
// start with a comma, as in the negative attack case.
std::string recipe(const std::string& pattern, bool loop, const std::string& extra = "") {
    return R"({"channels": 2, "tempo": 120, "step": 0.5, "loop": )" + std::string(loop ? "true" : "false") +
           R"(, "volume": 0.5, "tracks": [{"instrument": {"wave": "triangle", "release": 0.3)" + extra +
           R"(}, "pattern": ")" + pattern + R"("}]})";
}

class SynthesizerFixture : public AssetFixture {
protected:
    AudioClip render(const std::string& text) {
        write("sounds/tone.json", text);
        return Synthesizer::render(SoundRecipe::read(folder() / "sounds/tone.json"));
    }
};

TEST_F(SynthesizerFixture, LengthIsThePatternAndForAOneShotAlsoTheLastRelease) {
    // Four steps of a quarter second each; the one-shot keeps 0.3 s more for its release.
    struct Case {
        bool loop;
        std::size_t frames;
    };
    // Four steps of 0.25 s make one second, 44100 frames, and 0.3 s of release adds 0.3 * 44100 =
    // 13230.
    for (const auto& c : {Case{true, 44100}, Case{false, 44100 + 13230}}) {
        const AudioClip clip = render(recipe("C4 - E4 .", c.loop));
        EXPECT_EQ(clip.channels, 2);
        EXPECT_EQ(clip.frames(), c.frames) << c.loop;
    }
}

TEST_F(SynthesizerFixture, ALoopingSoundCarriesItsLastTailIntoItsStart) {
    const auto firstFrames = [](const AudioClip& clip) {
        float loudest = 0;
        // 2000 samples span at most 2000 frames, well inside the first rest of 11025, so sound
        // found here can only be the tail of the last note.
        for (std::size_t i = 0; i < 2000; ++i) loudest = std::max(loudest, std::abs(clip.samples[i]));
        return loudest;
    };
    EXPECT_GT(firstFrames(render(recipe(". . . C4", true))), 0.01f);
    EXPECT_EQ(firstFrames(render(recipe(". . . C4", false))), 0.0f);
}

TEST_F(SynthesizerFixture, MixPeaksAtTheRecipeVolume) {
    const AudioClip clip = render(recipe("C4 E4 G4 C5", false));
    float peak = 0;
    for (float sample : clip.samples) peak = std::max(peak, std::abs(sample));
    EXPECT_NEAR(peak, 0.5f, 1e-4f);
}

TEST_F(SynthesizerFixture, WavIsSixteenBitPcmAtCdRate) {
    const auto wav = render(recipe("C4", false)).wav();
    // A fatal check, because the reads below index into the 44 header bytes.
    ASSERT_GE(wav.size(), 44u);
    // Reads a little-endian number by starting at its highest byte. For 44100 the bytes 44 ac 00
    // 00 build up as 0, 0, 0xac, 0xac44.
    const auto field = [&](std::size_t at, int bytes) {
        std::uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = value << 8 | wav[at + static_cast<std::size_t>(i)];
        return value;
    };
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(field(20, 2), 1u);   // PCM
    EXPECT_EQ(field(22, 2), 2u);   // channels
    EXPECT_EQ(field(24, 4), 44100u);
    EXPECT_EQ(field(34, 2), 16u);
    EXPECT_EQ(field(40, 4), wav.size() - 44);
}

TEST_F(SynthesizerFixture, MalformedRecipesAreReportedWithTheKey) {
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    // The rows with three channels and a numeric loop also have no tracks, yet they expect the
    // message about channels or loop. Step numbers in messages count from zero, so H4, the second
    // entry, is at step 1.
    const Case cases[] = {
        {recipe("- C4", false), {"tone.json", "tracks[0].pattern", "holds no note"}},
        {recipe("C4 H4", false), {"tracks[0].pattern", "\"H4\" at step 1"}},
        {recipe("C9", false), {"\"C9\""}},
        {recipe("C#", false), {"\"C#\""}},
        {recipe("C4", false, R"(, "attack": -1)"), {"tracks[0].instrument", "negative"}},
        {R"({"channels": 3, "tempo": 120, "step": 0.5, "tracks": []})", {"channels", "stereo"}},
        {R"({"channels": 1, "tempo": 120, "step": 0.5, "tracks": []})", {"tracks", "at least one"}},
        {R"({"channels": 1, "tempo": 120, "step": 0.5, "loop": 1, "tracks": []})", {"loop", "true or false"}},
        {R"({"channels": 1, "tempo": 120, "step": 0.5, "tracks": [{"instrument": {"wave": "organ"},
            "pattern": "C4"}]})",
         {"tracks[0].instrument.wave", "sine, square"}},
    };
    for (const auto& c : cases) {
        write("sounds/tone.json", c.text);
        expectFault([&] { SoundRecipe::read(folder() / "sounds/tone.json"); }, c.expected);
    }
}

}   // namespace
}   // namespace assetc::test
