#pragma once

// A headless scene of one tube riding hand-authored track:
//
//   chain A (starts at the origin, facing +z):
//     A1  straight, 24 m, walls on both sides                      half-width 2
//     A2  banked S-bend, 16 m ahead and 4 m to the right, walls      half-width 2
//     A3  dips 30 degrees downhill and comes back up to level (or, with launchPitch, beyond it, a
//         kicker); wall on the left, open on the right
//   chain B: one straight piece, placed across the gap where the tube lands after jumping off the
//     end of A at the launch speed (as the generator places the next section).
//
// The tube starts 1.5 m above A1 and falls onto it. Fixed 1/60 s frames, seeded. A fixture that
// cannot be built as described (a tuning field that does not exist, a tube that never lands)
// throws, which fails the test that made it. Benchmarks use it too.

#include "support/SetField.h"
#include "support/StepUntil.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/sound/AudioManager.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/track/SideType.h"
#include "game/track/WaterTrack.h"
#include "paths/ArcSplinePath.h"

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

// The tuning every fixture tube uses.
namespace TubeTuning {
inline constexpr float radius = 0.5f;
inline constexpr float deflateSecondsMin = 4.0f;  // with 5 holes or more
inline constexpr float deflateSecondsMax = 20.0f; // with 1 hole
inline constexpr float deflateHolesMin = 1.0f;
inline constexpr float deflateHolesMax = 5.0f;
inline constexpr float steerAcceleration = 20.0f;
inline constexpr float steerMaxSpeed = 6.0f;
inline constexpr float uphillAcceleration = 2.0f;
inline constexpr float downhillAcceleration = 8.0f;
inline constexpr float outerRadius = 0.6f;
inline constexpr float innerRadius = 0.4f;
inline constexpr float springFrequency = steerMaxSpeed / (outerRadius - innerRadius); // 30 rad/s
inline constexpr float speedDistanceMax = 100.0f;
inline constexpr float speedMin = 6.0f;
inline constexpr float speedMax = 12.0f;
inline constexpr float uphillFactor = 0.5f;
inline constexpr float downhillFactor = 1.5f;
inline constexpr float gameDistanceMax = 500.0f;
inline constexpr float distanceOffsetMax = 50.0f;
inline constexpr float driftAcceleration = 10.0f;
inline constexpr float driftMaxSpeed = 4.0f;
inline constexpr float gravity = -15.0f;
inline constexpr float collisionCheckDelay = 0.3f;
inline constexpr float trackDeceleration = 4.0f;
inline constexpr float airDeceleration = 2.0f;
// Seconds the generator adds to the time a launch takes to come back to its height.
inline constexpr float flightMargin = 0.6f;
} // namespace TubeTuning

class TubeScene {
public:
    struct Options {
        bool secondChain = true;
        Engine::Vector3 tubeStart{0.0f, 1.5f, 2.0f};
        // Degrees the end of A3 points upwards.
        float launchPitch = 0.0f;
    };

    TubeScene() : TubeScene(Options{}) {}
    explicit TubeScene(Options options) : app({.frameTime = 1.0 / 60.0, .seed = 7}) {
        Engine::NullAudioBackend::instance().Clear();
        landClip.reset(Engine::AudioClip::Create("land", 0.2f));
        bounceClip.reset(Engine::AudioClip::Create("bounce", 0.2f));
        damageClip.reset(Engine::AudioClip::Create("damage", 0.2f));
        healClip.reset(Engine::AudioClip::Create("heal", 0.2f));

        Engine::SceneObject* audio = Engine::SceneObject::Create("Audio");
        audio->SetActive(false);
        Require(Tuning(*audio->AddComponent<Game::AudioManager>()).Set("_maxAudioSources", 8),
                "_maxAudioSources");
        audio->SetActive(true);

        using Game::SideType;
        const std::vector<Paths::ArcSplinePathPoint> straight = {{{0, 0, 0}, {0, 0, 0}},
                                                                 {{0, 0, 24}, {0, 0, 0}}};
        const std::vector<Paths::ArcSplinePathPoint> bend = {
            {{0, 0, 0}, {0, 0, 0}}, {{2, 0, 8}, {0, 25, -10}}, {{4, 0, 16}, {0, 0, 0}}};
        // A circle of radius 10 down to 30 degrees, 6 m straight, and a circle back to level.
        const std::vector<Paths::ArcSplinePathPoint> dip = {
            {{0, 0, 0}, {0, 0, 0}},
            {{0, -1.339746f, 5}, {30, 0, 0}},
            {{0, -4.339746f, 10.196152f}, {30, 0, 0}},
            {{0, -5.679492f, 15.196152f}, {-options.launchPitch, 0, 0}}};
        pieces[0] = MakePiece("A1", straight, 2.0f, SideType::Wall, SideType::Wall);
        pieces[1] = MakePiece("A2", bend, 2.0f, SideType::Wall, SideType::Wall);
        pieces[2] = MakePiece("A3", dip, 2.0f, SideType::Wall, SideType::Open);
        pieces[0]->PositionAsFirstTrack(Engine::Vector3(0.0f), Engine::Quat::Identity(), 0.0f);
        pieces[1]->AttachToTrack(*pieces[0]);
        pieces[2]->AttachToTrack(*pieces[1]);

        Engine::SceneObject* tubeObject = Engine::SceneObject::Create("Tube");
        tubeObject->SetActive(false);
        tubeObject->transform()->SetPosition(options.tubeStart);
        tube = tubeObject->AddComponent<Game::PlayerCharacterTube>();
        renderer = tubeObject->AddComponent<Engine::MeshRenderer>();
        Engine::SceneObject* particles = Engine::SceneObject::Create("HealParticles", tubeObject->transform());
        healParticle = particles->AddComponent<Engine::ParticleSystem>();
        healParticle->SetPlayWhenEnabled(false);
        healParticle->SetMaxParticles(200);
        healParticle->SetStartLifetime(1.0f);
        Tune(*tube);
        tubeObject->SetActive(true);

        // Where the generator would put the next section: the launch speed off the end of A for the
        // time to come back to the launch height plus a margin, starting 1 m short of the landing
        // point.
        Game::TrackInfo end;
        pieces[2]->GetTrackInfo(Engine::Vector2(0.0f, pieces[2]->totalDistance()), TubeTuning::radius, end);
        const float launchSpeed = tube->movementStats().GetTargetVelocity(pieces[2]->totalDistance(),
                                                                          pieces[2]->totalGameDistance());
        const float rise = (end.rotation * Engine::Vector3(0.0f, 0.0f, launchSpeed)).y;
        const float t = TubeTuning::flightMargin - 2.0f * rise / TubeTuning::gravity;
        landingPoint = end.position +
                       Engine::Vector3(0.0f, rise * t + 0.5f * TubeTuning::gravity * t * t, launchSpeed * t);
        pieces[2]->SetKillHeight(landingPoint.y);
        if (options.secondChain) {
            second = MakePiece("B1", straight, 2.5f, SideType::Wall, SideType::Wall);
            second->PositionAsFirstTrack(landingPoint - Engine::Vector3(0.0f, 0.0f, 1.0f),
                                         Engine::Quat::Identity(),
                                         pieces[2]->totalGameDistance() + launchSpeed * t);
        }

        Subscribe();
    }

    ~TubeScene() {
        Game::PlayerCharacterTube::onStartGame.Unsubscribe(_startId);
        Game::PlayerCharacterTube::onFinishGame.Unsubscribe(_finishId);
    }

    TubeScene(const TubeScene&) = delete;
    TubeScene& operator=(const TubeScene&) = delete;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app.Step();
        }
    }
    // Steps until `done` holds (checked after every frame); false if it never did.
    template <class Predicate> bool StepUntil(Predicate done, int maxFrames) {
        return Testing::StepUntil(app, done, maxFrames);
    }

    // Lands the tube and starts the run.
    void Start() {
        if (!StepUntil([&] { return tube->onTrack(); }, 120)) {
            throw std::logic_error("the tube never landed on A1");
        }
        Step();
        tube->startInput = true;
        Step();
    }

    Engine::Vector3 position() const { return tube->transform()->position(); }
    float lateral() const { return tube->trackInfo().trackPosition.x; }
    float along() const { return tube->trackInfo().trackPosition.y; }

    // Sounds of one clip in the null backend's log.
    int Plays(const Engine::AudioClip* clip) const {
        int count = 0;
        for (const auto& record : Engine::NullAudioBackend::instance().log()) {
            count += record.clip == clip ? 1 : 0;
        }
        return count;
    }

    Engine::Color FlashColor() const {
        Engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block, 0);
        return block.GetColor(Engine::Shader::PropertyId("_Color"));
    }

    Engine::Application app;
    std::unique_ptr<Engine::AudioClip> landClip, bounceClip, damageClip, healClip;
    Game::WaterTrack* pieces[3] = {};
    Game::WaterTrack* second = nullptr;
    Engine::Vector3 landingPoint{0.0f};
    Game::PlayerCharacterTube* tube = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    Engine::ParticleSystem* healParticle = nullptr;

    int starts = 0;
    int checkpoints = 0;
    int healed = 0;
    int deaths = 0;
    // (distance, time) of every onFinishGame, and how many deaths preceded each.
    std::vector<std::pair<int, float>> finishes;
    std::vector<int> deathsBeforeFinish;

private:
    static void Require(bool found, const char* field) {
        if (!found) {
            throw std::logic_error(std::string("no tuning field ") + field);
        }
    }

    Game::WaterTrack* MakePiece(const char* name, const std::vector<Paths::ArcSplinePathPoint>& points,
                                float halfWidth, Game::SideType left, Game::SideType right) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->SetActive(false);
        auto* path = object->AddComponent<Paths::ArcSplinePath>();
        path->SetPoints(points);
        path->Rebuild();
        object->AddComponent<Engine::MeshFilter>();
        object->AddComponent<Engine::MeshRenderer>();
        object->AddComponent<Engine::BoxCollider>();
        auto* track = object->AddComponent<Game::WaterTrack>();
        Tuning tuning(*track);
        Require(tuning.Set("_startWidth", halfWidth), "_startWidth");
        Require(tuning.Set("_endWidth", halfWidth), "_endWidth");
        Require(tuning.Set("_leftSideType", left), "_leftSideType");
        Require(tuning.Set("_rightSideType", right), "_rightSideType");
        // Pieces come from their pools, as the generator takes them; the template stays inactive.
        return Game::WaterTrack::Activate(track);
    }

    void Tune(Game::PlayerCharacterTube& target) {
        using namespace TubeTuning;
        Tuning tuning(target);
        const auto set = [&](const char* path, auto value) { Require(tuning.Set(path, value), path); };
        set("_radius", radius);
        set("_secondsToDeflateRange.min", deflateSecondsMin);
        set("_secondsToDeflateRange.max", deflateSecondsMax);
        set("_secondsToDeflateHolesRange.min", deflateHolesMin);
        set("_secondsToDeflateHolesRange.max", deflateHolesMax);
        set("_onTrackState._horizontalAcceleration", steerAcceleration);
        set("_onTrackState._maximumHorizontalVelocity", steerMaxSpeed);
        set("_onTrackState._accelerationRange.min", uphillAcceleration);
        set("_onTrackState._accelerationRange.max", downhillAcceleration);
        set("_onTrackState._outerRadius", outerRadius);
        set("_onTrackState._innerRadius", innerRadius);
        set("_onTrackState._movementStats._velocityDistanceRange.max", speedDistanceMax);
        set("_onTrackState._movementStats._velocityRange.min", speedMin);
        set("_onTrackState._movementStats._velocityRange.max", speedMax);
        set("_onTrackState._movementStats._velocityMultiplierRange.min", uphillFactor);
        set("_onTrackState._movementStats._velocityMultiplierRange.max", downhillFactor);
        set("_onTrackState._movementStats._gameDistanceRange.max", gameDistanceMax);
        set("_onTrackState._movementStats._distanceOffsetRange.max", distanceOffsetMax);
        set("_offTrackState._horizontalAcceleration", driftAcceleration);
        set("_offTrackState._maximumHorizontalVelocity", driftMaxSpeed);
        set("_offTrackState._gravity", gravity);
        set("_offTrackState._timeBeforeCollisionCheck", collisionCheckDelay);
        set("_deathState._trackDeceleration", trackDeceleration);
        set("_deathState._airDeceleration", airDeceleration);
        set("_tubeRenderer", renderer);
        set("_healParticle", healParticle);
        set("_landClip", landClip.get());
        set("_bounceClip", bounceClip.get());
        set("_damageClip", damageClip.get());
        set("_healClip", healClip.get());
    }

    void Subscribe() {
        _startId = Game::PlayerCharacterTube::onStartGame.Subscribe([this] { ++starts; });
        _finishId = Game::PlayerCharacterTube::onFinishGame.Subscribe([this](int distance, float time) {
            finishes.emplace_back(distance, time);
            deathsBeforeFinish.push_back(deaths);
        });
        tube->onHitCheckpoint.Subscribe([this] { ++checkpoints; });
        tube->onHealed.Subscribe([this] { ++healed; });
        tube->onDeath.Subscribe([this] { ++deaths; });
    }

    Engine::Event<>::Id _startId = 0;
    Engine::Event<int, float>::Id _finishId = 0;
};

} // namespace Testing
