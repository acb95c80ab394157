/*
 * Checks a texture's pixel access, its handling of coordinates outside the image and its version
 * counter.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;
using Engine::Texture;

TEST(Texture, PixelsAndApply) {
    Texture texture(3, 2);
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.pixels().size(), 6u);
    texture.SetPixel(2, 1, Color::red());
    texture.SetPixel(3, 1, Color::white()); // outside: ignored
    texture.SetPixel(-1, 0, Color::white());
    EXPECT_EQ(texture.GetPixel(2, 1), Color::red());
    EXPECT_EQ(texture.GetPixel(5, 7), Color::red()); // clamped to the edge
    EXPECT_EQ(texture.GetPixel(0, 0), Color::transparentBlack());
    // Pixels are stored row by row: (2, 1) at width 3 is 1 * 3 + 2 = 5.
    EXPECT_EQ(texture.pixels()[5], Color::red());

    // Writing pixels leaves the version alone; Apply advances it.
    EXPECT_EQ(texture.version(), 0u);
    texture.Apply();
    EXPECT_EQ(texture.version(), 1u);
}

} // namespace
