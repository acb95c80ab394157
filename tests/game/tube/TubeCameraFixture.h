#pragma once

// The tube scene (TubeFixture.h) followed by a camera with a steady noise profile.

#include "game/tube/TubeFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/NoiseProfile.h"
#include "game/tube/PlayerCharacterTubeCamera.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Testing {

namespace CameraTuning {
inline constexpr float fovMin = 60.0f;
inline constexpr float fovMax = 90.0f;
inline constexpr float wallRadius = 0.3f;
inline constexpr float maxSlide = 5.0f;
inline constexpr float maxRoll = 10.0f;
inline constexpr float shakeSeconds = 0.5f;
inline constexpr float shakePerSecond = 2.0f;
inline constexpr float reducedShake = 0.25f;
} // namespace CameraTuning

// MakeCamera adds further cameras of the same tuning, with their own noise profile or none (a
// twin without noise tells the shake apart from the framing).
struct CameraScene : Testing::TubeScene {
    explicit CameraScene(float blendSeconds = 1.0f) {
        noise.reset(Engine::DataAsset::CreateInstance<Engine::NoiseProfile>());
        // A steady 1 m to the right: the position shake is exactly the shake strength.
        noise->position().x = {{1.0f, 0.0f, 90.0f}};
        camera = MakeCamera("Camera", noise.get(), blendSeconds);
        view = camera->GetComponent<Engine::Camera>();
    }

    Game::PlayerCharacterTubeCamera* MakeCamera(const char* name, Engine::NoiseProfile* profile,
                                                float blendSeconds) {
        using namespace CameraTuning;
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->SetActive(false);
        object->AddComponent<Engine::Camera>();
        auto* follow = object->AddComponent<Game::PlayerCharacterTubeCamera>();
        Testing::Tuning tuning(*follow);
        const auto set = [&](const char* path, auto value) {
            if (!tuning.Set(path, value)) {
                throw std::logic_error(std::string("no camera tuning field ") + path);
            }
        };
        set("_tube", tube);
        set("_noiseSettings", profile);
        set("_followDistanceVelocityRange.min", 5.0f);
        set("_followDistanceVelocityRange.max", 12.0f);
        // 6 m behind at 5 m/s, closing to 4 m at 12 m/s. (A range authored the other way round,
        // from -4 to -6, would hold the camera at -4 whatever the speed: Lerp clamps to `min`
        // first.)
        set("_followDistanceRange.min", -6.0f);
        set("_followDistanceRange.max", -4.0f);
        set("_horizontalFollowDistanceVelocityRange.min", 0.0f);
        set("_horizontalFollowDistanceVelocityRange.max", 2.0f);
        set("_maxHorizontalFollowDistance", maxSlide);
        set("_maxHorizontalRotation", maxRoll);
        set("_radius", wallRadius);
        set("_verticalOffset", 1.5f);
        set("_lookVerticalOffset", 0.5f);
        set("_lookAheadTime", 1.0f);
        set("_lookAheadInterpolation", 0.5f);
        set("_shakePositionFactor", 1.0f);
        set("_fovRange.min", fovMin);
        set("_fovRange.max", fovMax);
        set("_stateInterpolationTime", blendSeconds);
        set("_damageShakeDuration", shakeSeconds);
        set("_damageShakeFactor", shakePerSecond);
        set("_reducedShakeScale", reducedShake);
        object->SetActive(true);
        return follow;
    }

    Engine::Vector3 cameraPosition() const { return camera->transform()->position(); }
    Engine::Quaternion cameraRotation() const { return camera->transform()->rotation(); }

    std::unique_ptr<Engine::NoiseProfile> noise;
    Game::PlayerCharacterTubeCamera* camera = nullptr;
    Engine::Camera* view = nullptr;
};

} // namespace Testing
