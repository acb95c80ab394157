#include "UiTestSupport.h"

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Image;
using Engine::ImageFill;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using Testing::Place;

// The area the mesh's triangles cover.
float CoveredArea(const Engine::Mesh& mesh) {
    float area = 0.0f;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = v[static_cast<std::size_t>(t[i])];
        const Vector3 b = v[static_cast<std::size_t>(t[i + 1])];
        const Vector3 c = v[static_cast<std::size_t>(t[i + 2])];
        // Half the absolute cross product of two edges, so winding does not matter. Overlapping
        // triangles would be counted twice, which makes an overlap show up as too much area.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// A 200 x 100 image with its lower-left corner at the local origin.
struct ImageTest : testing::Test {
    Engine::Application app;
    Engine::Canvas* canvas = Engine::SceneObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    Image* image = nullptr;

    void SetUp() override {
        Engine::Screen::SetResolution(1080, 1920);
        image = Place<Image>("Gauge", canvas->transform(), Rect(50.0f, 50.0f, 200.0f, 100.0f));
    }

    // Returns a reference to the image's one mesh, so the next call changes what an earlier result
    // shows. Finish checking one result before asking for another.
    const Engine::Mesh& Filled(ImageFill method, float amount) {
        image->SetFillMethod(method);
        image->SetFillAmount(amount);
        image->Rebuild();
        return image->mesh();
    }
};

TEST_F(ImageTest, AFillDrawsThatShareOfTheImage) {
    const float whole = 200.0f * 100.0f;
    EXPECT_FLOAT_EQ(CoveredArea(Filled(ImageFill::None, 0.3f)), whole); // no fill method: all of it

    const Engine::Mesh& half = Filled(ImageFill::Horizontal, 0.5f);
    EXPECT_FLOAT_EQ(CoveredArea(half), whole * 0.5f);
    // Half of 200 is 100, so the right edge moves in while the texture coordinate there stops at
    // 0.5.
    EXPECT_FLOAT_EQ(half.bounds().max().x, 100.0f);
    EXPECT_FLOAT_EQ(half.uv()[2].x, 0.5f); // the picture is cut, not squeezed

    // Radially from the top, clockwise: a half is the right side, a quarter the top right.
    const Engine::Mesh& radialHalf = Filled(ImageFill::Radial, 0.5f);
    EXPECT_NEAR(CoveredArea(radialHalf), whole * 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(radialHalf.bounds().min().x, 100.0f);
    for (std::size_t i = 0; i < radialHalf.uv().size(); ++i) {
        const Vector3 p = radialHalf.vertices()[i];
        // Each vertex samples the picture at its own place in the rectangle, so the sector
        // uncovers the picture without distorting it.
        EXPECT_EQ(radialHalf.uv()[i], Vector2(p.x / 200.0f, p.y / 100.0f));
    }
    const Engine::Mesh& quarter = Filled(ImageFill::Radial, 0.25f);
    EXPECT_NEAR(CoveredArea(quarter), whole * 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(quarter.bounds().min().y, 50.0f);
    // Between corners the sector's edge is straight from the centre to the rectangle's edge.
    const Engine::Mesh& sliver = Filled(ImageFill::Radial, 0.0625f); // 22.5 degrees
    ASSERT_EQ(sliver.vertexCount(), 3);
    // The angle is taken as if the image were square and then stretched to its shape. The offset
    // along the top is therefore half the width times tan(22.5°), about 41.4, giving x = 141.4; an
    // unstretched angle from the centre (100, 50) would give only 50 * 0.414 = 20.7.
    EXPECT_NEAR(sliver.vertices()[2].x, 100.0f + 100.0f * std::tan(22.5f * 3.14159265f / 180.0f), 0.01f);
    EXPECT_FLOAT_EQ(sliver.vertices()[2].y, 100.0f);
    // The amount is a share of the angle, not of the area, so the two agree only roughly between
    // multiples of an eighth. At 0.9 the missing wedge covers about 1816 instead of 2000, well
    // within the 3% allowed.
    EXPECT_NEAR(CoveredArea(Filled(ImageFill::Radial, 0.9f)), whole * 0.9f, whole * 0.03f);
    EXPECT_FLOAT_EQ(CoveredArea(Filled(ImageFill::Radial, 1.0f)), whole);

    EXPECT_EQ(Filled(ImageFill::Radial, 0.0f).vertexCount(), 0);
    // Amounts are clamped to 0..1 when stored: -3 becomes 0 and draws nothing, 4 becomes 1.
    EXPECT_EQ(Filled(ImageFill::Horizontal, -3.0f).vertexCount(), 0);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    Filled(ImageFill::Horizontal, 4.0f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(ImageTest, AGaugeSetEveryFrameAllocatesNothing) {
    float pressure = 1.0f;
    app.AddPhaseHook(Engine::FramePhase::AfterUpdate, [&] {
        image->SetFillAmount(pressure);
        pressure -= 0.003f;
    });
    app.AddPhaseHook(Engine::FramePhase::Draw, [&] { image->Rebuild(); });
    image->SetFillMethod(ImageFill::Radial);
    // A few frames run before counting starts, so one-time allocations such as growing buffers are
    // not charged to the steady state.
    app.Run(3);
    Testing::AllocationCounter allocations;
    app.Run(300);
    EXPECT_EQ(allocations.count(), 0u);
    // Shows that the gauge really moved: the last of 303 frames sets 1 - 302 * 0.003, about 0.094.
    EXPECT_LT(image->fillAmount(), 0.2f);
}

TEST_F(ImageTest, ASpriteIsItsTextureAndCanBeSwapped) {
    EXPECT_EQ(image->mainTexture(), nullptr); // a plain fill
    auto on = Engine::Sprite::Create("On", std::make_unique<Engine::Texture>(4, 4));
    auto off = Engine::Sprite::Create("Off", std::make_unique<Engine::Texture>(4, 4));
    image->Rebuild();
    image->SetSprite(on.get());
    EXPECT_EQ(image->mainTexture(), on->texture());
    EXPECT_FALSE(image->geometryStale()); // a new picture keeps the geometry
    image->SetSprite(off.get());
    EXPECT_EQ(image->mainTexture(), off->texture());
}

TEST_F(ImageTest, ASlicedSpriteKeepsItsCornersAtTheirSizeAndShrinksThemOnlyToFit) {
    auto button = Engine::Sprite::Create("Button", std::make_unique<Engine::Texture>(128, 64));
    ASSERT_TRUE(button->SetBorder({48.0f, 16.0f, 32.0f, 16.0f}, 2.0f));
    image->SetSprite(button.get());
    EXPECT_TRUE(image->geometryStale()); // a sliced picture has geometry of its own
    image->Rebuild();
    const Engine::Mesh& mesh = image->mesh();
    ASSERT_EQ(mesh.vertexCount(), 16);
    EXPECT_FLOAT_EQ(CoveredArea(mesh), 200.0f * 100.0f);
    // Rows of four from the bottom: the corners are the border over the density, in canvas units.
    const float xs[] = {0.0f, 24.0f, 184.0f, 200.0f};
    const float us[] = {0.0f, 0.375f, 0.75f, 1.0f};
    const float ys[] = {0.0f, 8.0f, 92.0f, 100.0f};
    const float vs[] = {0.0f, 0.25f, 0.75f, 1.0f};
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(mesh.vertices()[i].x, xs[i % 4]) << i;
        EXPECT_FLOAT_EQ(mesh.vertices()[i].y, ys[i / 4]) << i;
        EXPECT_EQ(mesh.uv()[i], Vector2(us[i % 4], vs[i / 4])) << i;
    }

    // Too narrow for its corners: they shrink together, in their own proportions.
    image->rectTransform()->SetSizeDelta(Vector2(20.0f, 100.0f));
    image->RequestGeometryRebuild();
    image->Rebuild();
    EXPECT_FLOAT_EQ(image->mesh().vertices()[1].x - image->mesh().vertices()[0].x, 12.0f);
    EXPECT_FLOAT_EQ(image->mesh().vertices()[3].x - image->mesh().vertices()[2].x, 8.0f);

    // A gauge's fill stretches the picture whole.
    EXPECT_EQ(Filled(ImageFill::Horizontal, 0.5f).vertexCount(), 4);

    // Borders that cannot fit the picture are refused and change nothing.
    for (const Engine::Vector4 border : {Engine::Vector4(-1.0f, 0.0f, 0.0f, 0.0f), Engine::Vector4(64.0f, 0.0f, 65.0f, 0.0f),
                                         Engine::Vector4(0.0f, 40.0f, 0.0f, 40.0f)}) {
        EXPECT_FALSE(button->SetBorder(border, 1.0f));
    }
    EXPECT_FALSE(button->SetBorder({0.0f, 0.0f, 0.0f, 0.0f}, 0.0f));
    EXPECT_EQ(button->border(), Engine::Vector4(48.0f, 16.0f, 32.0f, 16.0f));
    EXPECT_EQ(button->density(), 2.0f);
}

TEST(SpriteFiles, ASpriteReadsItsPictureAndAMissingOneIsOneLine) {
    const std::string previousRoot = Engine::Resources::contentRoot();
    Engine::Resources::SetContentRoot(CHUTE_TEST_DIR "/engine/ui/fixtures");
    std::string error;
    const auto* dot = Engine::Resources::Load<Engine::Sprite>("sprites/Dot", &error);
    ASSERT_NE(dot, nullptr) << error;
    ASSERT_EQ(dot->width(), 2);
    ASSERT_EQ(dot->height(), 2);
    // The file's top row is red then green, its bottom row blue then clear; texture rows run
    // from the bottom.
    const Engine::Texture& pixels = *dot->texture();
    EXPECT_EQ(pixels.GetPixel(0, 1), (Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(pixels.GetPixel(1, 1), (Engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(pixels.GetPixel(0, 0), (Engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(pixels.GetPixel(1, 0).a, 0.0f);

    EXPECT_EQ(Engine::Resources::Load<Engine::Sprite>("sprites/Missing", &error), nullptr);
    EXPECT_EQ(error, "fixtures/sprites/Missing.json: cannot be loaded: fixtures/sprites/Missing.png: cannot open the image");
    EXPECT_EQ(Engine::Resources::Load<Engine::Sprite>("sprites/NotAnImage", &error), nullptr);
    EXPECT_EQ(error.rfind("fixtures/sprites/NotAnImage.json: cannot be loaded: fixtures/sprites/NotAnImage.json: not an image", 0), 0u)
        << error;
    Engine::Resources::SetContentRoot(previousRoot);
}

} // namespace
