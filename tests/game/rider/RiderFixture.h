#pragma once

// The tube scene (TubeFixture.h) with a body under the tube and a copy of the game's rider template
// (content/templates/Rider.json) sitting on it, as the tube template carries it. Nothing floats the
// body here; tests move it themselves where they need it to bob.

#include "game/tube/TubeFixture.h"

#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/rider/PlayerCharacterRagdoll.h"
#include "game/rider/PlayerCharacterRagdollLookAt.h"
#include "game/rider/PlayerCharacterRagdollPose.h"
#include "game/rider/PlayerCharacterRagdollTarget.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {

// Loads the committed content while it lives.
class CommittedContent {
public:
    CommittedContent() : _previous(Engine::Resources::contentRoot()) {
        Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    }
    ~CommittedContent() { Engine::Resources::SetContentRoot(_previous); }
    CommittedContent(const CommittedContent&) = delete;
    CommittedContent& operator=(const CommittedContent&) = delete;

private:
    std::string _previous;
};

inline Engine::SceneObject* RiderTemplate() {
    CommittedContent content;
    std::string error;
    Engine::SceneObject* templateObject = Engine::Resources::LoadTemplate("templates/Rider", &error);
    if (templateObject == nullptr) {
        throw std::logic_error("the rider template does not load: " + error);
    }
    return templateObject;
}

// Where a pose puts every target of a rider, in the local space of `reference` (a transform of
// that rider): read off a spare copy of the template stood in the pose, away from any tube.
inline std::vector<Engine::Vector3> PosePlaces(const char* pose, const char* reference) {
    Engine::SceneObject* copy = Engine::Clone(RiderTemplate());
    auto* rider = copy->GetComponent<Game::PlayerCharacterRagdoll>();
    Game::PlayerCharacterRagdollPose* stood = std::string(pose) == "deflated"  ? rider->deflatedPose()
                                              : std::string(pose) == "airborn" ? rider->airbornPose()
                                                                               : rider->inflatedPose();
    std::vector<Engine::Transform*> joints;
    Game::PlayerCharacterRagdoll::CollectHierarchy(*copy->transform(), joints);
    stood->ConfigureJoints(joints);
    const Engine::Transform* frame = std::string(reference) == "root" ? rider->root() : copy->transform();
    std::vector<Engine::Vector3> places;
    for (const Game::PlayerCharacterRagdollTarget* target : rider->targets()) {
        places.push_back(frame->InverseTransformPoint(target->transform()->position()));
    }
    Engine::Object::DestroyImmediate(copy);
    return places;
}

struct RiderScene : TubeScene {
    explicit RiderScene(Options options = {}) : TubeScene(options) {
        body = Engine::SceneObject::Create("Body", tube->transform());
        rider = Engine::Clone(RiderTemplate(), body->transform())->GetComponent<Game::PlayerCharacterRagdoll>();
        if (rider == nullptr) {
            throw std::logic_error("the rider template has no PlayerCharacterRagdoll");
        }
    }

    Engine::Transform* riderTransform() const { return rider->transform(); }
    // A target's place in the rider's (or root's) local space.
    Engine::Vector3 TargetPlace(std::size_t index, const Engine::Transform& frame) const {
        return frame.InverseTransformPoint(rider->targets()[index]->position);
    }

    Engine::SceneObject* body = nullptr;
    Game::PlayerCharacterRagdoll* rider = nullptr;
};

} // namespace Testing
