/*
 * Builds a complete floating tube body on top of TubeScene, for tests of buoyancy, displacement,
 * holes, wakes and outline. The constructor sets the shared water first, then makes the inactive
 * templates and the body, fills in the fields by name, and activates the body last so that its
 * components start fully set up. Tests reach the parts through the public pointers. The water is
 * static state, which the destructor clears again.
 */
#pragma once

// The fixture tube with its body as the game builds it: a torus mesh on a body child carrying the
// buoyancy, the mesh displacement and the holes, and an outline child, over a seeded wave field.
// The float rests with the torus's centre 0.1 m above the water (_heightOffset - _restingHeight),
// its bottom 0.05 m under. The deflated shape moves each vertex (_deflationScale - 1) metres along
// its rest normal, so for a ring 0.15 m thick a scale of 0.9 flattens it to a third.

#include "game/tube/TubeFixture.h"

#include "engine/water/WaterSurface.h"
#include "engine/water/WaveField.h"
#include "engine/water/WaveSettings.h"
#include "game/ProceduralMesh.h"
#include "game/body/TubeBouyancy.h"
#include "game/body/TubeDisplacement.h"
#include "game/body/TubeHoleParticle.h"
#include "game/body/TubeHoles.h"
#include "game/body/TubeOutline.h"
#include "game/body/TubeWakeGenerator.h"
#include "game/body/Wake.h"

namespace Testing {

// Two gentle waves, one down the chute and one across it.
inline Engine::WaveField FixtureWaves() {
    const Engine::Wave waves[] = {{0.08f, 6.0f, 2.0f, 0.0f, 0.3f}, {0.05f, 3.5f, 1.2f, 70.0f, 0.2f}};
    return Engine::WaveField(waves);
}

class TubeBodyScene : public TubeScene {
public:
    // Extends the base options, so a test sets up the tube and its body in one struct; the
    // constructor hands the same object to TubeScene.
    struct BodyOptions : Options {
        int maxWakes = 3;
        // Read once, when the body is made.
        float restingHeight = 0.1f;
    };

    TubeBodyScene() : TubeBodyScene(BodyOptions{}) {}
    explicit TubeBodyScene(BodyOptions options) : TubeScene(options) {
        // Water is shared between scenes, and a throw further down skips this class's destructor,
        // so leftovers are dropped here before the new waves go in.
        Engine::WaterSurface::Clear();
        Engine::WaterSurface::SetWaves(FixtureWaves());

        Engine::SceneObject* spray = Engine::SceneObject::Create("HoleSpray");
        // Stays inactive, since it serves only as the template handed to the holes component
        // below.
        spray->SetActive(false);
        holeTemplate = spray->AddComponent<Game::TubeHoleParticle>();

        Engine::SceneObject* bodyObject = Engine::SceneObject::Create("Body", tube->transform());
        // Inactive until everything below is in place; otherwise the components would come alive
        // one by one, before their fields and neighbours exist.
        bodyObject->SetActive(false);
        // The procedural mesh puts its shape into this filter on activation, so the body needs
        // one.
        bodyObject->AddComponent<Engine::MeshFilter>();
        Tuning mesh(*bodyObject->AddComponent<Game::ProceduralMesh>());
        Require(mesh.Set("_shape", static_cast<int>(Game::ProceduralMesh::Shape::Torus)), "_shape");
        // With the 0.15 thickness below, the outer radius is 0.35 + 0.15 = 0.5 m, the same figure
        // the displacement gets as its _radius.
        Require(mesh.Set("_radius", 0.35f), "_radius");
        Require(mesh.Set("_innerRadius", 0.15f), "_innerRadius");
        Require(mesh.Set("_segments", 24), "_segments");
        Require(mesh.Set("_rings", 12), "_rings");
        buoyancy = bodyObject->AddComponent<Game::TubeBouyancy>();
        Tuning floating(*buoyancy);
        // All values in this list share the type float, so _axes and _substeps are passed as
        // floats too.
        for (const auto& [path, value] : std::initializer_list<std::pair<const char*, float>>{
                 {"_radius", 0.4f}, {"_axes", 4.0f}, {"_substeps", 2.0f}, {"_gravity", 9.81f},
                 {"_restingHeight", options.restingHeight}, {"_drag", 2.0f}, {"_angularDrag", 0.02f}, {"_heightOffset", 0.2f},
                 {"_waveAdjustmentPercentage", 0.1f}, {"_xVelocityToSpinRatio", 20.0f},
                 {"_minimumObstacleSpinRadius", 0.2f}, {"_trackSpinDrag", 0.01f}, {"_airSpinDrag", 0.005f}}) {
            Require(floating.Set(path, value), path);
        }
        displacement = bodyObject->AddComponent<Game::TubeDisplacement>();
        Tuning shape(*displacement);
        for (const auto& [path, value] : std::initializer_list<std::pair<const char*, float>>{
                 {"_radius", 0.5f}, {"_volumeScale", 2.0f}, {"_displacementScaleFactor", 0.5f},
                 {"_minContactRadius", 0.3f}, {"_deflationScale", 0.9f}, {"_deflationDepthAlive", -0.05f},
                 {"_deflationDepthDead", -0.3f}, {"_healInflationDuration", 0.5f}, {"_healInflationAmount", 0.08f}}) {
            Require(shape.Set(path, value), path);
        }
        Engine::SceneObject* wakeObject = Engine::SceneObject::Create("Wake");
        wakeObject->SetActive(false);
        wakeObject->AddComponent<Engine::MeshFilter>();
        wakeTemplate = wakeObject->AddComponent<Game::Wake>();
        Tuning ribbon(*wakeTemplate);
        Require(ribbon.Set("_maxPoints", 16), "_maxPoints");
        Require(ribbon.Set("_maxPointLifetime", 1.0f), "_maxPointLifetime");
        // The fixture owns this clip; the wake generator is given a raw pointer to it.
        splashClip.reset(Engine::AudioClip::Create("splash", 0.2f));
        holes = bodyObject->AddComponent<Game::TubeHoles>();
        Require(Tuning(*holes).Set("_tubeHoleParticleTemplate", holeTemplate), "_tubeHoleParticleTemplate");

        wakes = bodyObject->AddComponent<Game::TubeWakeGenerator>();
        Tuning wake(*wakes);
        Require(wake.Set("_wakeTemplate", wakeTemplate), "_wakeTemplate");
        Require(wake.Set("_maxWakes", options.maxWakes), "_maxWakes");
        Require(wake.Set("_minimumSplashDelay", 0.5f), "_minimumSplashDelay");
        std::vector<Engine::AudioClip*> splashes{splashClip.get()};
        Require(wake.Set("_splashClips", splashes), "_splashClips");

        // Needs no SetActive(false) of its own: as a child of the inactive body it stays dormant
        // until the body is activated.
        Engine::SceneObject* outlineObject = Engine::SceneObject::Create("Outline", bodyObject->transform());
        outlineObject->AddComponent<Engine::MeshFilter>();
        outline = outlineObject->AddComponent<Game::TubeOutline>();
        // Must come after the last field is set, as this is what wakes the body's components and
        // the outline together.
        bodyObject->SetActive(true);
        body = bodyObject->transform();
    }

    // Runs before the base class is torn down, and keeps these waves from reaching the next test.
    ~TubeBodyScene() { Engine::WaterSurface::Clear(); }

    Engine::Transform* body = nullptr;
    Game::TubeHoleParticle* holeTemplate = nullptr;
    Game::TubeBouyancy* buoyancy = nullptr;
    Game::TubeDisplacement* displacement = nullptr;
    Game::TubeHoles* holes = nullptr;
    Game::TubeOutline* outline = nullptr;
    Game::Wake* wakeTemplate = nullptr;
    Game::TubeWakeGenerator* wakes = nullptr;
    std::unique_ptr<Engine::AudioClip> splashClip;

private:
    // Turns a field name that Set does not find into an exception naming it. Without this, a
    // renamed field would leave the component on its default value and the tests would measure the
    // wrong body.
    static void Require(bool found, const char* field) {
        if (!found) {
            throw std::logic_error(std::string("no tuning field ") + field);
        }
    }
};

} // namespace Testing
