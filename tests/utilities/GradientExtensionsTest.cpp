/*
 * Paints tiny textures from one black-to-white ramp and reads the pixels back to check which
 * gradient position each column received. The radial fill also logs, so its tests install Capture
 * as the log sink, which appends to the shared CapturedLines list, and put the previous sink back
 * afterwards.
 */
#include "utilities/GradientExtensions.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::Gradient;
using Engine::Texture;
using Utilities::GradientExtensions;

// Black at 0 to white at 1.
Gradient Ramp() {
    return Gradient({{Color::black(), 0.0f}, {Color::white(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

// Capture is a plain function with no state of its own, so its lines live in a static list that
// persists between tests; a test that counts them has to clear it first.
std::vector<std::string>& CapturedLines() {
    static std::vector<std::string> lines;
    return lines;
}

void Capture(Engine::Log::Level, std::string_view message) {
    CapturedLines().emplace_back(message);
}

TEST(GradientExtensions, FillTextureSpreadsTheGradientAcrossColumns) {
    Texture texture(5, 2);
    GradientExtensions::FillTexture(Ramp(), texture);
    // Column x samples at x / (5 - 1), so column 1 gives 0.25 and the last column reaches exactly
    // 1.
    const float expected[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 2; ++y) {
            EXPECT_FLOAT_EQ(texture.GetPixel(x, y).r, expected[x]) << x << ", " << y;
        }
    }
    // The version rises once for the whole fill, not once per pixel.
    EXPECT_EQ(texture.version(), 1u);
}

TEST(GradientExtensions, FillTextureRadialEasesFromEndToStartAndLogs) {
    CapturedLines().clear();
    const auto previous = Engine::Log::SetSink(&Capture);
    Texture texture(3, 1);
    GradientExtensions::FillTextureRadial(Ramp(), texture);
    Engine::Log::SetSink(previous);

    EXPECT_FLOAT_EQ(texture.GetPixel(0, 0).r, 1.0f);
    EXPECT_NEAR(texture.GetPixel(1, 0).r, 0.5f, 1e-6f);
    EXPECT_NEAR(texture.GetPixel(2, 0).r, 0.0f, 1e-6f);
    ASSERT_EQ(CapturedLines().size(), 3u);
    EXPECT_EQ(CapturedLines()[0], "1");
    EXPECT_EQ(texture.version(), 1u);
}

// One column would be 0 / 0; it takes the gradient's start (the radial form's left edge).
TEST(GradientExtensions, SingleColumnTakesTheLeftEdge) {
    Texture texture(1, 3);
    GradientExtensions::FillTexture(Ramp(), texture);
    EXPECT_EQ(texture.GetPixel(0, 2), Color::black());

    const auto previous = Engine::Log::SetSink(&Capture);
    GradientExtensions::FillTextureRadial(Ramp(), texture);
    Engine::Log::SetSink(previous);
    EXPECT_EQ(texture.GetPixel(0, 1), Color::white());
    EXPECT_EQ(texture.version(), 2u);
}

} // namespace
