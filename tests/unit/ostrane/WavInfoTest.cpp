/*
 * Feeds WAVE files built in memory to the reader and checks the duration it works out, or the
 * message it gives when it refuses them. Broken files are made by cutting or patching a good one,
 * so the offsets used here depend on the layout that wavBytes writes.
 */
#include "ostrane/WavInfo.h"
#include "WavFixture.h"

#include <gtest/gtest.h>

using ostrane::WavInfo;
using ostrane::test::wavBytes;

namespace {

// Only a view of the characters, so the string must outlive the span.
std::span<const std::uint8_t> asBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}   // namespace

TEST(WavInfo, DurationComesFromTheFormatAndTheDataSize) {
    struct Case {
        int rate, channels, bits;
        std::uint32_t bytes;
        bool extra;
        double seconds;
    };
    // Seconds are the data bytes divided by rate * channels * bits / 8: 88200 / (44100 * 1 * 2) =
    // 1.0 and 11025 / (22050 * 2 * 1) = 0.25. The third case has another chunk before the data,
    // which must be skipped.
    for (auto c : {Case{44100, 1, 16, 88200, false, 1.0}, Case{22050, 2, 8, 11025, false, 0.25},
                   Case{8000, 1, 16, 4000, true, 0.25}, Case{44100, 2, 16, 0, false, 0.0}}) {
        const std::string wav = wavBytes(c.rate, c.channels, c.bits, c.bytes, c.extra);
        const auto info = WavInfo::read(asBytes(wav), "test");
        ASSERT_TRUE(info.has_value()) << c.rate;
        EXPECT_DOUBLE_EQ(info->durationSeconds(), c.seconds) << c.rate << " Hz, " << c.channels << " channels";
    }
}

TEST(WavInfo, ACutOffFilePlaysWhatItHas) {
    std::string wav = wavBytes(8000, 1, 8, 8000);
    // The header still promises 8000 bytes but 4000 are left, so at 8000 bytes a second 0.5 s
    // remain.
    wav.resize(wav.size() - 4000);
    EXPECT_DOUBLE_EQ(WavInfo::read(asBytes(wav), "cut")->durationSeconds(), 0.5);
}

TEST(WavInfo, RejectsWhatIsNoPcmWaveNamingTheSound) {
    const std::string good = wavBytes(8000, 1, 8, 10);
    std::string dataFirst = good;
    dataFirst.replace(12, 4, "junk");   // the format chunk becomes an unknown one
    struct Case {
        std::string bytes;
        const char* message;
    };
    // The format chunk's 16 bytes of content start at offset 20. Cutting at 30 leaves 10 of them;
    // cutting at 36 keeps the chunk whole and drops all that follows.
    for (const auto& c :
         {Case{"", "not a WAVE file"}, Case{"RIFF0000AVIfmt ", "not a WAVE file"},
          Case{wavBytes(8000, 1, 32, 10, false, 3), "not PCM"}, Case{wavBytes(8000, 0, 8, 10), "zero channels"},
          Case{dataFirst, "data comes before"}, Case{good.substr(0, 30), "format chunk is cut short"},
          Case{good.substr(0, 36), "no data chunk"}}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(WavInfo::read(asBytes(c.bytes), "boing").has_value()) << c.message;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_NE(err.find("'boing'"), std::string::npos) << err;
    }
}
