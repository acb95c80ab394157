// The test scene drawn offscreen: what each program puts where, and the whole frame against a
// golden image.
#include "RenderFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

using RenderTest::Image;

struct Rgb {
    int r, g, b;
};

Rgb Pixel(const Image& image, std::pair<int, int> at) {
    const std::uint8_t* p = image.At(at.first, at.second);
    return {p[0], p[1], p[2]};
}

int Distance(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class RenderScene : public RenderTest::RenderedScene {
protected:
    void SetUp() override {
        RenderedScene::SetUp();
        ASSERT_TRUE(app.Start("RenderTest"));
        // The burst emits over its first frames.
        app.Run(30);
        Engine::MeshRenderer* shape = Named<Engine::MeshRenderer>("Shape");
        ASSERT_NE(shape, nullptr);
        Engine::MaterialPropertyBlock block;
        block.SetColor("_Color", Engine::Color(0.1f, 0.85f, 0.2f, 1.0f));
        shape->SetPropertyBlock(block);
    }

    Engine::Application app{{.frameTime = 1.0 / 60.0, .seed = 3}};
};

TEST_F(RenderScene, EachProgramColoursItsPartOfTheFrame) {
    const Image image = Capture();

    // The sky: a gradient from the horizon colour up to the deep blue at the top, read between
    // the clouds (the least red pixel of a stretch of the row left of the shapes).
    const auto clearSky = [&](int y) {
        Rgb clearest = Pixel(image, {0, y});
        for (int x = 1; x < 60; ++x) {
            const Rgb pixel = Pixel(image, {x, y});
            if (pixel.r < clearest.r) {
                clearest = pixel;
            }
        }
        return clearest;
    };
    const Rgb horizon = Pixel(image, {8, height / 2 + 2});
    const Rgb middle = clearSky(height * 3 / 4);
    const Rgb top = clearSky(height - 2);
    EXPECT_GT(horizon.r, middle.r);
    EXPECT_GT(middle.r, top.r);
    EXPECT_GT(top.b, top.r + 40);
    // Below the horizon the sky holds its horizon colour, which is the fog's.
    const Rgb fogColor = Pixel(image, {8, height / 2 - 10});
    EXPECT_EQ(Distance(Pixel(image, {8, 4}), fogColor), 0);
    EXPECT_LE(Distance(horizon, fogColor), 24);

    // The lit shape shows its renderer's "_Color" block, not the material's white.
    const Rgb shape = Pixel(image, ScreenOf(Named<Engine::MeshRenderer>("Shape")->transform()->position()));
    EXPECT_GT(shape.g, shape.r + 60) << shape.r << " " << shape.g << " " << shape.b;
    EXPECT_GT(shape.g, shape.b + 60);

    // The far copy of the white shape has almost faded into the fog.
    const Rgb far = Pixel(image, ScreenOf(Named<Engine::MeshRenderer>("FarShape")->transform()->position()));
    EXPECT_LE(Distance(far, fogColor), 40) << far.r << " " << far.g << " " << far.b;
    EXPECT_NE(Distance(far, fogColor), 0);

    // The transparent quad blends its red over the sky behind it.
    const auto glassAt = ScreenOf(Named<Engine::MeshRenderer>("Glass")->transform()->position());
    const Rgb glass = Pixel(image, glassAt);
    const Rgb besideGlass = Pixel(image, {glassAt.first, glassAt.second + 30});
    EXPECT_GT(glass.r, besideGlass.r + 40);
    EXPECT_GT(glass.b, 40); // the sky shows through
    EXPECT_LT(glass.b, besideGlass.b - 40);

    // The particle burst: yellow where it is, sky around it.
    const Rgb burst = Pixel(image, ScreenOf(Named<Engine::ParticleSystem>("Burst")->transform()->position()));
    EXPECT_GT(burst.r, 180);
    EXPECT_GT(burst.g, 150);
    EXPECT_LT(burst.b, 120);

    // The label's glyphs: white pixels inside its rectangle (8..148 x 8..38), none above it.
    auto brightIn = [&image](int x0, int y0, int x1, int y1) {
        int bright = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgb p = Pixel(image, {x, y});
                bright += p.r > 235 && p.g > 235 && p.b > 235 ? 1 : 0;
            }
        }
        return bright;
    };
    EXPECT_GT(brightIn(8, 8, 148, 38), 60);
    EXPECT_EQ(brightIn(8, 40, 148, 70), 0);

    // The black bar (192..312 x 8..32) filled half-way, in a canvas group at half alpha: its
    // left half is the sky at half strength, its right half the sky untouched.
    const Rgb sky = Pixel(image, {300, 45});
    const Rgb filled = Pixel(image, {222, 20});
    const Rgb unfilled = Pixel(image, {282, 20});
    EXPECT_NEAR(filled.r, sky.r / 2, 6);
    EXPECT_NEAR(filled.g, sky.g / 2, 6);
    EXPECT_NEAR(filled.b, sky.b / 2, 6);
    EXPECT_LE(Distance(unfilled, sky), 6);
}

// The whole frame against the committed golden image. CHUTE_UPDATE_GOLDEN=1 writes it anew.
TEST_F(RenderScene, TheFrameMatchesTheGoldenImage) {
    const Image image = Capture();
    const std::string golden = CHUTE_TEST_DIR "/app/fixtures/golden/RenderTest.png";
    if (std::getenv("CHUTE_UPDATE_GOLDEN") != nullptr) {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        ASSERT_NE(stbi_write_png(golden.c_str(), width, height, 4, image.rgba.data(), width * 4), 0);
    }
    int goldenWidth = 0;
    int goldenHeight = 0;
    int channels = 0;
    stbi_uc* expected = stbi_load(golden.c_str(), &goldenWidth, &goldenHeight, &channels, 4);
    ASSERT_NE(expected, nullptr) << golden;
    ASSERT_EQ(goldenWidth, width);
    ASSERT_EQ(goldenHeight, height);
    // Rasterisers differ in the last bit of a shade and in which edge pixels they cover: a small
    // difference anywhere, or a larger one on a few edge pixels, is the same picture.
    int worst = 0;
    int different = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        int pixel = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            pixel = std::max(pixel, std::abs(static_cast<int>(image.rgba[i + c]) - static_cast<int>(expected[i + c])));
        }
        worst = std::max(worst, pixel);
        different += pixel > 8 ? 1 : 0;
    }
    stbi_image_free(expected);
    EXPECT_LE(different, width * height / 200) << "worst channel difference " << worst;
}

} // namespace
