/*
 * Drives UI graphics through their rebuild flags, mesh contents, press handling and inherited
 * fading. The fixture holds an application and a canvas; its tests hang elements below that
 * canvas, call Rebuild by hand where they need a mesh, and step the application where a press has
 * to be delivered. The last test takes the other route and starts a whole scene by name, so the
 * layout is reached through normal loading. Elements are held as raw pointers that the tests never
 * delete.
 */
#include "UiTestSupport.h"

#include "engine/core/Recorder.h"

#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerInput.h"

#include <gtest/gtest.h>

namespace {

using Engine::Rect;
using Engine::Vector3;
using Testing::Place;
using Testing::Touchable;

// A touch surface that draws nothing: it ignores rebuild requests and builds no geometry.
class Invisible : public Engine::Graphic, public Engine::PressHandler {
public:
    int presses = 0;
    // Separates a mesh that was built empty from one that was never built, which the vertex count
    // alone cannot show.
    int builds = 0;
    // With both requests swallowed, a colour change leaves no stale flag behind on this element.
    void RequestGeometryRebuild() override {}
    void RequestMaterialRebuild() override {}
    void OnPress(const Engine::PointerEventData&) override { ++presses; }

protected:
    void BuildGeometry(Engine::Mesh& mesh) override {
        ++builds;
        mesh.Clear();
    }
};

struct GraphicTest : testing::Test {
    // Members initialise in declaration order, so the application exists before the canvas object
    // is created.
    Engine::Application app;
    Engine::Canvas* canvas = Engine::SceneObject::Create("Canvas")->AddComponent<Engine::Canvas>();

    void SetUp() override { Engine::Screen::SetResolution(1080, 1920); }
};

TEST_F(GraphicTest, AnElementBuildsItsRectangleInItsColourWhenAsked) {
    auto* panel = Place<Touchable>("Panel", canvas->transform(), Rect(100.0f, 200.0f, 300.0f, 50.0f));
    // A new element starts out stale, so its first Rebuild has work to do.
    EXPECT_TRUE(panel->geometryStale());
    panel->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    panel->Rebuild();
    EXPECT_FALSE(panel->geometryStale());
    EXPECT_FALSE(panel->materialStale());
    const Engine::Mesh& mesh = panel->mesh();
    ASSERT_EQ(mesh.vertexCount(), 4);
    // Vertices are relative to the element: the placement at (100, 200) does not show up, only the
    // 300 x 50 size does, with vertex 2 diagonally opposite vertex 0.
    EXPECT_EQ(mesh.vertices()[0], Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(mesh.vertices()[2], Vector3(300.0f, 50.0f, 0.0f));
    EXPECT_EQ(mesh.colors()[1], (Engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(mesh.triangles().size(), 6u);

    // Setting the colour it already has keeps the geometry fresh; only the change to white below
    // makes it stale again.
    panel->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    EXPECT_FALSE(panel->geometryStale());
    panel->SetColor(Engine::Color::white());
    EXPECT_TRUE(panel->geometryStale());
}

TEST_F(GraphicTest, AnElementThatDrawsNothingStillCatchesPresses) {
    auto* surface = Place<Invisible>("Surface", canvas->transform(), Rect(0.0f, 0.0f, 1080.0f, 1920.0f));
    surface->SetColor(Engine::Color::black());
    surface->Rebuild();
    // Nothing is stale by the second call, so BuildGeometry is not entered again and the counter
    // stays at 1.
    surface->Rebuild();
    EXPECT_EQ(surface->mesh().vertexCount(), 0);
    EXPECT_EQ(surface->builds, 1);
    EXPECT_FALSE(surface->geometryStale());

    Engine::PointerInput::Press({500.0f, 500.0f});
    app.Step();
    EXPECT_EQ(surface->presses, 1);
}

TEST_F(GraphicTest, CanvasesAndGraphicsGetARectangleTransform) {
    EXPECT_NE(canvas->rectTransform(), nullptr);
    // The object is created without asking for a rectangle; adding the graphic is what supplies
    // one.
    Engine::SceneObject* plain = Engine::SceneObject::Create("Plain", canvas->transform());
    auto* graphic = plain->AddComponent<Touchable>();
    EXPECT_NE(graphic->rectTransform(), nullptr);
    EXPECT_EQ(graphic->canvas(), canvas);
    EXPECT_TRUE(graphic->IsDrawn());
    // Outside any canvas an element is not drawn.
    auto* loose = Engine::SceneObject::Create("Loose")->AddComponent<Touchable>();
    EXPECT_FALSE(loose->IsDrawn());
}

TEST_F(GraphicTest, CanvasGroupsFadeEverythingBelowThemWithoutARebuild) {
    auto* panel = Place<Touchable>("Panel", canvas->transform(), Rect(0.0f, 0.0f, 100.0f, 100.0f));
    auto* icon = Place<Touchable>("Icon", panel->transform(), Rect(10.0f, 10.0f, 20.0f, 20.0f));
    EXPECT_EQ(icon->inheritedAlpha(), 1.0f);
    EXPECT_EQ(icon->mainTexture(), nullptr); // a plain element draws white

    // The outer group sits on the canvas and reaches both elements, while the inner one sits on
    // the icon itself. Their alphas multiply: the panel gets 0.5 and the icon 0.5 * 0.5 = 0.25.
    auto* outer = canvas->sceneObject()->AddComponent<Engine::CanvasGroup>();
    auto* inner = icon->sceneObject()->AddComponent<Engine::CanvasGroup>();
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    icon->Rebuild();
    EXPECT_EQ(panel->inheritedAlpha(), 0.5f);
    EXPECT_EQ(icon->inheritedAlpha(), 0.25f);
    // The fade is applied when drawing: the vertex colours keep the element's own colour.
    EXPECT_FALSE(icon->geometryStale());
    EXPECT_EQ(icon->mesh().colors()[0], Engine::Color::white());

    inner->SetEnabled(false); // a disabled group fades nothing
    EXPECT_EQ(icon->inheritedAlpha(), 0.5f);
    // Alpha is clamped to 0..1, so -2 reads back as 0 and 7 counts as 1. The inner group is still
    // disabled, which lets the outer value reach the icon alone.
    outer->SetAlpha(-2.0f);
    EXPECT_EQ(outer->alpha(), 0.0f);
    outer->SetAlpha(7.0f);
    EXPECT_EQ(icon->inheritedAlpha(), 1.0f);
}

TEST(GraphicScene, ElementsOfALoadedSceneAreLaidOutOnTheScreen) {
    Engine::Screen::SetResolution(720, 1280);
    Testing::CodeScene scene("Hud", [](Engine::Scene& built) {
        Engine::SceneObject* layer = built.CreateSceneObject("Layer");
        layer->AddComponent<Engine::Canvas>();
        Engine::SceneObject* surface = built.CreateSceneObject("Surface");
        surface->transform()->SetParent(layer->transform(), false);
        auto* rect = surface->AddComponent<Engine::RectTransform>();
        // Anchors on opposite corners with a zero size delta make the surface exactly as large as
        // its parent.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        surface->AddComponent<Invisible>();
    });
    Engine::Application app;
    ASSERT_TRUE(app.Start("Hud"));
    // This point is near the far corner of the 720 x 1280 screen, so the press counts only if the
    // surface really was stretched that far.
    Engine::PointerInput::Press({700.0f, 1270.0f});
    app.Step();
    // The scene builder hands out no pointers, so the surface has to be looked up after loading.
    std::vector<Invisible*> surfaces;
    Engine::FindAllInScene(surfaces);
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(surfaces[0]->rectTransform()->rect().size(), Engine::Vector2(720.0f, 1280.0f));
    EXPECT_EQ(surfaces[0]->presses, 1);
}

} // namespace
