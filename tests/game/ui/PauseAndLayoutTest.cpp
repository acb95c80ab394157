// The game's own scene, headless: pausing a run through the pause button and resuming it, and
// the screens' layout on portrait phones and landscape windows of several sizes.
#include "game/ui/GameLaunch.h"

#include "support/AllocationCounter.h"
#include "support/ServicesTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/math/Rect.h"
#include "engine/services/LeaderboardPanel.h"
#include "engine/services/UtcClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SettingsPanel.h"

#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Testing::EndLaunch;
using Testing::Launch;

// A player's fingers besides the autopilot's: one that taps buttons, one that rests on the
// touch surface.
constexpr int tapFinger = 1;
constexpr int restingFinger = 3;

// What a graphic covers on the screen, in pixels: a label's drawn text (centred in its
// rectangle), anything else its rectangle.
Engine::Rect OnScreen(const Engine::Graphic& graphic) {
    const Engine::RectTransform* rect = graphic.rectTransform();
    Engine::Rect local = rect->rect();
    if (const auto* label = dynamic_cast<const Engine::Text*>(&graphic)) {
        const Engine::Vector2 size(label->preferredWidth(), label->preferredHeight());
        const Engine::Vector2 centre = local.center();
        local = Engine::Rect(centre.x - 0.5f * size.x, centre.y - 0.5f * size.y, size.x, size.y);
    }
    const Engine::Vector3 a = rect->TransformPoint({local.x, local.y, 0.0f});
    const Engine::Vector3 b = rect->TransformPoint({local.x + local.width, local.y + local.height, 0.0f});
    return Engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Engine::Vector2 Centre(Engine::Transform* element) {
    const Engine::Rect area = OnScreen(*element->sceneObject()->GetComponent<Engine::Graphic>());
    return area.center();
}

void Tap(Launch& game, const Engine::Vector2& at) {
    Engine::PointerInput::Press(at, tapFinger);
    Engine::PointerInput::Release(at, tapFinger);
    game.app.Step();
}

class PauseAndLayout : public ::testing::Test {
protected:
    void SetUp() override {
        EndLaunch();
        Engine::Screen::SetResolution(720, 1280);
    }
    void TearDown() override {
        Engine::Application::Resume();
        EndLaunch();
        Engine::Screen::SetResolution(1080, 1920);
    }
    Testing::TemporaryDataFolder folder;
};

struct Ride {
    float distance;
    Engine::Vector3 position;
};

// Rides `frames` running frames after the start of the run, pausing halfway for `pausedFrames`
// when asked (through the pause button and the resume button, as a player does). A second
// finger rests on the touch surface from before the pause until after it.
Ride RideWithPause(int frames, int pausedFrames) {
    Launch game;
    EXPECT_TRUE(game.loaded);
    EXPECT_TRUE(game.StepUntil([&] { return game.started && game.tube->onTrack(); }, 60 * 5));
    Engine::Transform* pauseButton = game.Ui("InGame/Pause");
    EXPECT_TRUE(pauseButton->sceneObject()->GetComponent<Engine::Graphic>()->IsDrawn());
    Engine::Transform* pauseScreen = Engine::FindInScene<Game::UI::PauseMenu>()->transform();
    Engine::Canvas* pauseCanvas = Engine::Canvas::On(*pauseScreen->sceneObject());
    EXPECT_FALSE(pauseCanvas->enabled());
    game.app.Run(frames / 2);
    Engine::Vector2 resting(100.0f, 300.0f);
    Engine::PointerInput::Press(resting, restingFinger);
    game.app.Step();
    if (pausedFrames > 0) {
        // The tap's frame runs on; the pause holds from the next frame.
        Tap(game, Centre(pauseButton));
        EXPECT_TRUE(Engine::Application::paused());
        EXPECT_TRUE(pauseCanvas->enabled());
        const float distance = game.tube->totalDistanceTraveled();
        const float time = Engine::Time::time();
        const Engine::Vector3 position = game.tube->transform()->position();
        std::size_t allocations = 0;
        for (int i = 0; i < pausedFrames; ++i) {
            // The resting finger slides while paused: none of it may pile up as steering.
            resting.x += 4.0f;
            Engine::PointerInput::Drag(resting, restingFinger);
            const Testing::AllocationCounter counter;
            game.app.Step();
            allocations += i >= 10 ? counter.count() : 0;
        }
        // Paused frames are frames too: once warm they allocate nothing.
        EXPECT_EQ(allocations, 0u);
        EXPECT_EQ(game.tube->totalDistanceTraveled(), distance);
        EXPECT_EQ(game.tube->transform()->position(), position);
        EXPECT_EQ(Engine::Time::time(), time);
        EXPECT_EQ(game.tube->input, 0.0f);
        // The resume press slides across its button before it lets go: a click, not a steer.
        const Engine::Vector2 resume = Centre(pauseScreen->Find("Panel/Resume"));
        Engine::PointerInput::Press(resume, tapFinger);
        Engine::PointerInput::Drag(resume + Engine::Vector2(150.0f, 0.0f), tapFinger);
        Engine::PointerInput::Release(resume + Engine::Vector2(40.0f, 0.0f), tapFinger);
        game.app.Step();
        EXPECT_FALSE(Engine::Application::paused());
        EXPECT_FALSE(pauseCanvas->enabled());
        EXPECT_EQ(game.tube->input, 0.0f);
        EXPECT_EQ(Engine::Time::time(), time);
    } else {
        // The frames the tap and the resume took, paused or not, cost no game time.
        game.app.Step();
    }
    // Lifted where it rests: no movement since the last frame it was seen in.
    Engine::PointerInput::Release(resting, restingFinger);
    game.app.Run(frames - frames / 2);
    return {game.tube->totalDistanceTraveled(), game.tube->transform()->position()};
}

TEST_F(PauseAndLayout, APauseHoldsTheRideAndTheRunGoesOnAfterItAsIfItHadNeverStopped) {
    const Ride straight = RideWithPause(240, 0);
    const Ride paused = RideWithPause(240, 90);
    EXPECT_GT(straight.distance, 10.0f);
    EXPECT_EQ(paused.distance, straight.distance);
    EXPECT_EQ(paused.position, straight.position);
}

TEST_F(PauseAndLayout, ThePauseScreensSettingsOpenOverItAndAResumeFromElsewhereClosesThem) {
    Launch game;
    ASSERT_TRUE(game.loaded);
    ASSERT_TRUE(game.StepUntil([&] { return game.started && game.tube->onTrack(); }, 60 * 5));
    auto* settings = Engine::FindInScene<Game::UI::SettingsPanel>();
    Engine::Transform* pauseScreen = Engine::FindInScene<Game::UI::PauseMenu>()->transform();
    Tap(game, Centre(game.Ui("InGame/Pause")));
    ASSERT_TRUE(Engine::Application::paused());
    const Engine::Vector2 button = Centre(pauseScreen->Find("Panel/Settings"));
    Tap(game, button);
    EXPECT_TRUE(settings->isOpen());
    // The panel is drawn over the pause screen and takes the presses there.
    const Engine::Graphic* topmost = Engine::EventSystem::RaycastTopmost(button);
    ASSERT_NE(topmost, nullptr);
    EXPECT_EQ(topmost->canvas()->rootCanvas(), Engine::Canvas::On(*settings->sceneObject()));

    // Esc on the desktop resumes without the pause screen's buttons.
    const float distance = game.tube->totalDistanceTraveled();
    Engine::Application::Resume();
    EXPECT_FALSE(settings->isOpen());
    game.app.Run(10);
    EXPECT_GT(game.tube->totalDistanceTraveled(), distance);

    // A panel opened on the idle screen is not the pause screen's to close.
    settings->Open();
    Engine::Application::Pause();
    Engine::Application::Resume();
    EXPECT_TRUE(settings->isOpen());
}

// What one screen of the game draws at once: labels (their drawn text), buttons and panels.
struct Drawn {
    const Engine::Graphic* graphic;
    Engine::Rect area;
    bool label;
    bool button;
};

std::vector<Drawn> DrawnUnder(const std::vector<Engine::Canvas*>& roots) {
    std::vector<Drawn> drawn;
    for (Engine::Graphic* graphic : Engine::Graphic::enabledGraphics()) {
        if (!graphic->IsDrawn() || std::find(roots.begin(), roots.end(), graphic->canvas()->rootCanvas()) == roots.end()) {
            continue;
        }
        const auto* label = dynamic_cast<const Engine::Text*>(graphic);
        if (label != nullptr && label->text().empty()) {
            continue;
        }
        const Engine::Rect area = OnScreen(*graphic);
        // Shades and the touch surface take presses over the whole screen: not buttons.
        const bool wholeScreen = area.width >= Engine::Screen::width() - 1.0f && area.height >= Engine::Screen::height() - 1.0f;
        drawn.push_back({graphic, area, label != nullptr, label == nullptr && graphic->raycastTarget && !wholeScreen});
    }
    return drawn;
}

bool IsAncestor(const Engine::Graphic& above, const Engine::Graphic& below) {
    for (Engine::Transform* at = below.transform()->parent(); at != nullptr; at = at->parent()) {
        if (at == above.transform()) {
            return true;
        }
    }
    return false;
}

std::string PathOf(const Engine::Graphic& graphic) {
    std::string path = graphic.sceneObject()->name;
    for (Engine::Transform* at = graphic.transform()->parent(); at != nullptr; at = at->parent()) {
        path = at->sceneObject()->name + "/" + path;
    }
    return path;
}

TEST_F(PauseAndLayout, EveryScreenFitsPortraitPhonesAndLandscapeWindowsWithReadableTextAndNothingOverlapping) {
    Launch game;
    ASSERT_TRUE(game.loaded);
    Engine::FindInScene<Game::Autopilot>(true)->SetEnabled(false);
    // The tube waiting on the water, framed as the idle screen shows it.
    ASSERT_TRUE(game.StepUntil([&] { return game.tube->onTrack(); }, 120));
    game.StepSeconds(1.0f);
    Engine::Canvas* interface = Engine::Canvas::On(*game.hud->sceneObject());
    Engine::Canvas* pause = Engine::Canvas::On(*Engine::FindInScene<Game::UI::PauseMenu>()->sceneObject());
    // The longest texts these screens show in a long run.
    game.UiComponent<Engine::Text>("InGame/Distance")->SetText("8888m");
    game.UiComponent<Engine::Text>("InGame/Holes")->SetText("x88");
    game.UiComponent<Engine::Text>("Checkpoint/Banner/Number")->SetText("CHECKPOINT 88");
    game.UiComponent<Engine::Text>("GameOver/Panel/NewHighScore")->SetText("NEW HIGH SCORE!");
    game.UiComponent<Engine::Text>("GameOver/Panel/Distance")->SetText("8888m");
    game.UiComponent<Engine::Text>("GameOver/Panel/Best")->SetText("BEST: 8888m");
    game.Ui("Checkpoint/Banner/HolesPatched")->sceneObject()->SetActive(true);
    game.Ui("Checkpoint/Banner/PressureRestored")->sceneObject()->SetActive(true);

    auto* settings = Engine::FindInScene<Game::UI::SettingsPanel>();
    Engine::Canvas* settingsCanvas = Engine::Canvas::On(*settings->sceneObject());
    auto* leaderboard = Engine::FindInScene<Engine::LeaderboardPanel>();
    ASSERT_NE(leaderboard, nullptr);
    Engine::Canvas* leaderboardCanvas = Engine::Canvas::On(*leaderboard->sceneObject());
    // A full board of the longest rows.
    const std::vector<Engine::LeaderboardEntry> best(10, {"chute_distance", "player", 8888, Engine::UtcClock::NowTicks()});
    enum Screen { Idle, RunStart, Checkpoint, GameOver, Paused, Settings, Leaderboard };
    const char* screenNames[] = {"idle", "run start", "checkpoint", "game over", "paused", "settings", "leaderboard"};
    const auto show = [&](Screen screen) {
        game.CanvasAt("Idle")->SetEnabled(screen == Idle);
        game.CanvasAt("InGame")->SetEnabled(screen != Idle);
        game.Ui("Instructions")->sceneObject()->SetActive(screen == Idle || screen == RunStart);
        game.CanvasAt("Checkpoint")->SetEnabled(screen == Checkpoint);
        game.CanvasAt("GameOver")->SetEnabled(screen == GameOver || screen == Leaderboard);
        pause->SetEnabled(screen == Paused || screen == Settings);
        settingsCanvas->SetEnabled(screen == Settings);
        if (screen == Leaderboard) {
            leaderboard->Show(best);
        } else {
            leaderboard->Close();
        }
    };
    const std::pair<int, int> sizes[] = {{720, 1280}, {1080, 2400}, {1440, 3200}, {1536, 2048},
                                         {1280, 720}, {1920, 1080}, {1024, 768}};
    for (const auto& [width, height] : sizes) {
        Engine::Screen::SetResolution(width, height);
        game.app.Step();
        const float shortSide = static_cast<float>(std::min(width, height));
        const Engine::Rect screenArea(-0.5f, -0.5f, width + 1.0f, height + 1.0f);
        for (Screen screen : {Idle, RunStart, Checkpoint, GameOver, Paused, Settings, Leaderboard}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", " + screenNames[screen]);
            show(screen);
            // The settings panel's and the leaderboard's shades cover the screen they opened over.
            const std::vector<Drawn> drawn = screen == Settings      ? DrawnUnder({settingsCanvas})
                                             : screen == Leaderboard ? DrawnUnder({leaderboardCanvas})
                                                                     : DrawnUnder({interface, pause});
            ASSERT_GT(drawn.size(), 3u);
            for (const Drawn& item : drawn) {
                const Engine::Rect& a = item.area;
                EXPECT_TRUE(a.x >= screenArea.x && a.y >= screenArea.y && a.x + a.width <= screenArea.x + screenArea.width &&
                            a.y + a.height <= screenArea.y + screenArea.height)
                    << PathOf(*item.graphic) << " leaves the screen";
                if (item.label) {
                    const auto& label = static_cast<const Engine::Text&>(*item.graphic);
                    // Pixels of type per pixel of the screen's short side.
                    EXPECT_GE(label.fontSize() * label.transform()->lossyScale().y, shortSide / 25.0f) << PathOf(label);
                }
            }
            // Labels and buttons never cover each other (a button's own label sits inside it).
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                    const Drawn& a = drawn[i];
                    const Drawn& b = drawn[j];
                    if ((a.label || a.button) && (b.label || b.button) && !IsAncestor(*a.graphic, *b.graphic) &&
                        !IsAncestor(*b.graphic, *a.graphic)) {
                        EXPECT_FALSE(Overlap(a.area, b.area)) << PathOf(*a.graphic) << " and " << PathOf(*b.graphic);
                    }
                }
            }
            if (screen == Idle) {
                // The words of the idle screen leave the tube waiting on the water in sight.
                const Engine::Camera* camera = Engine::Camera::main();
                const Engine::Vector3 centre = game.tube->transform()->position();
                const float radius = game.tube->radius() * 1.5f;
                const Engine::Vector3 low = camera->WorldToScreenPoint(centre - Engine::Vector3(radius, radius, 0.0f));
                const Engine::Vector3 high = camera->WorldToScreenPoint(centre + Engine::Vector3(radius, radius, 0.0f));
                const Engine::Rect tube(std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
                                        std::fabs(high.y - low.y));
                for (const Drawn& item : drawn) {
                    if (item.label) {
                        EXPECT_FALSE(Overlap(item.area, tube)) << PathOf(*item.graphic) << " covers the tube";
                    }
                }
            }
            if (screen == Checkpoint) {
                // The banner stays in the top half, above where the tube rides.
                const Engine::Rect banner = OnScreen(*game.UiComponent<Engine::Graphic>("Checkpoint/Banner"));
                EXPECT_GE(banner.y, static_cast<float>(height) * 0.5f);
            }
            if (screen == GameOver || screen == Settings) {
                // A panel keeps clear of the screen's edges.
                const Engine::Rect panel = OnScreen(*(screen == GameOver
                                                          ? game.UiComponent<Engine::Graphic>("GameOver/Panel")
                                                          : settings->transform()->Find("Panel")->sceneObject()->GetComponent<Engine::Graphic>()));
                const float margin = shortSide * 0.025f;
                EXPECT_GE(panel.y, margin);
                EXPECT_LE(panel.y + panel.height, static_cast<float>(height) - margin);
            }
            if (screen == Settings) {
                // A scale's value leaves room on both sides to its buttons.
                for (const char* row : {"Panel/SteeringSensitivity", "Panel/KeyboardSteeringRate", "Panel/MusicVolume"}) {
                    Engine::Transform* control = settings->transform()->Find(row);
                    const auto area = [&](const char* part) {
                        return OnScreen(*control->Find(part)->sceneObject()->GetComponent<Engine::Graphic>());
                    };
                    const Engine::Rect value = area("Value");
                    EXPECT_GE(value.x - (area("Decrease").x + area("Decrease").width), shortSide * 0.012f) << row;
                    EXPECT_GE(area("Increase").x - (value.x + value.width), shortSide * 0.012f) << row;
                }
            }
            if (screen != Idle) {
                // Each readout's icon sits just left of it, on its row, clear of it.
                for (const char* readout : {"InGame/Pressure", "InGame/Holes"}) {
                    const Engine::Graphic* icon = game.Ui(readout)->Find("Icon")->sceneObject()->GetComponent<Engine::Graphic>();
                    ASSERT_TRUE(icon->IsDrawn()) << readout;
                    const Engine::Rect mark = OnScreen(*icon);
                    const Engine::Rect value = OnScreen(*game.UiComponent<Engine::Graphic>(readout));
                    const float gap = value.x - (mark.x + mark.width);
                    EXPECT_GE(gap, shortSide * 0.004f) << readout;
                    EXPECT_LE(gap, shortSide * 0.05f) << readout;
                    EXPECT_NEAR(mark.center().y, value.center().y, shortSide * 0.01f) << readout;
                    EXPECT_GE(mark.height, shortSide / 25.0f) << readout;
                }
            }
            if (screen == Checkpoint || screen == GameOver) {
                // The run's readouts stay in sight beside the banner and the menu (under the
                // menu's shade only).
                const Engine::Rect panel = OnScreen(
                    *game.UiComponent<Engine::Graphic>(screen == GameOver ? "GameOver/Panel" : "Checkpoint/Banner"));
                for (const char* readout : {"InGame/Distance", "InGame/Pressure", "InGame/Holes"}) {
                    EXPECT_TRUE(game.UiComponent<Engine::Graphic>(readout)->IsDrawn()) << readout;
                    EXPECT_FALSE(Overlap(OnScreen(*game.UiComponent<Engine::Graphic>(readout)), panel)) << readout;
                }
            }
        }
    }
}

} // namespace
