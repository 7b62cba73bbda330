/*
 * Checks the level computed from a buffer of samples in three formats, and the JSON value that
 * level becomes. The expected levels are the root mean square after scaling: signed samples are
 * divided by 32767, unsigned ones map to u / 65535 - 0.5, and floats are taken as they are. An
 * empty buffer has no level, which shows as NaN in the number and as null in the payload.
 */
#include "audio/input/mic_level.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vesk::audio {
namespace {

using Samples = std::variant<std::vector<std::int16_t>, std::vector<std::uint16_t>, std::vector<float>>;

struct LevelCase {
    const char* name;
    Samples samples;
    float expected;  // NaN: the level is not a number
    // Zero asks for exact equality.
    float tolerance;
};

class MicLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(MicLevel, MeasuresTheRootMeanSquareOfEverySample) {
    const auto& c = GetParam();
    const float level =
        std::visit([](const auto& v) { return mic_level(SampleBuffer(std::span(v))); }, c.samples);
    // NaN compares unequal even to itself, so it has to be handled before the comparisons below.
    if (std::isnan(c.expected))
        EXPECT_TRUE(std::isnan(level)) << level;
    else if (c.tolerance == 0)
        EXPECT_EQ(level, c.expected);
    else
        EXPECT_NEAR(level, c.expected, c.tolerance);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
using I16 = std::vector<std::int16_t>;
using U16 = std::vector<std::uint16_t>;
using F32 = std::vector<float>;

// In int16_mixed two of four samples have size 1, so the mean square is 2/4 and the level
// sqrt(0.5). Levels are not clamped: -32768 gives 32768/32767, just above 1. No unsigned value
// maps to exactly zero: 32768/65535 - 0.5 is about 0.0000076.
INSTANTIATE_TEST_SUITE_P(
    MicSampleFormats, MicLevel,
    testing::Values(LevelCase{"int16_full_scale", I16(480, 32767), 1.0f, 0},
                    LevelCase{"int16_silence", I16(480, 0), 0.0f, 0},
                    LevelCase{"int16_most_negative", I16(4, -32768), 32768.0f / 32767.0f, 0},
                    LevelCase{"int16_mixed", I16{32767, -32767, 0, 0}, std::sqrt(0.5f), 0},
                    LevelCase{"int16_empty", I16{}, kNaN, 0},
                    LevelCase{"uint16_zero_is_minus_half", U16(480, 0), 0.5f, 0},
                    LevelCase{"uint16_top_is_plus_half", U16(480, 65535), 0.5f, 0},
                    LevelCase{"uint16_midpoint", U16(480, 32768), 0.0000076f, 0.0000001f},
                    LevelCase{"uint16_empty", U16{}, kNaN, 0},
                    LevelCase{"float_alternating_half", F32{0.5f, -0.5f, 0.5f, -0.5f}, 0.5f, 0},
                    LevelCase{"float_full_scale", F32(256, -1.0f), 1.0f, 0},
                    LevelCase{"float_silence", F32(256, 0.0f), 0.0f, 0},
                    LevelCase{"float_one_sample", F32{0.25f}, 0.25f, 0},
                    LevelCase{"float_empty", F32{}, kNaN, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MicLevelPayload, IsTheShortestFloatTextOrNull) {
    // The expected texts are compared exactly, so a whole level must print as 1, where the JSON
    // library writes a floating-point one as 1.0. JSON has no NaN or infinity, hence null for
    // both.
    const struct {
        float level;
        const char* json;
    } cases[] = {
        {0.5f, "0.5"},
        {1.0f, "1"},
        {0.0f, "0"},
        {0.1f, "0.1"},  // a double's expansion would be 0.10000000149011612
        {32768.0f / 32767.0f, "1.0000305"},
        {std::sqrt(0.5f), "0.70710677"},
        {7.6293945e-06f, "7.6293945e-06"},
        {kNaN, "null"},
        {std::numeric_limits<float>::infinity(), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(mic_level_payload(c.level).dump(), c.json) << c.level;
}

TEST(MicLevelPayload, EmptyBufferGivesNull) {
    EXPECT_TRUE(mic_level_payload(mic_level(std::span<const float>())).is_null());
}

}  // namespace
}  // namespace vesk::audio
