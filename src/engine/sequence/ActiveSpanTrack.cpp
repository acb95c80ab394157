/*
 * Switches a scene object on and off as a sequence plays. The track creates a mixer that takes
 * hold of the bound object on the first Mix that finds one, then turns the clips' weights into a
 * single active flag on each Mix. On tear-down the mixer applies the track's after-play choice,
 * which it copied when it was created.
 */
#include "engine/sequence/ActiveSpanTrack.h"

#include "engine/content/EnumNames.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/WeakRef.h"
#include "engine/sequence/SequenceBindings.h"

namespace Engine {

ENGINE_REGISTER_ASSET(Engine::ActiveSpanClip, "ActiveSpanClip");
ENGINE_REGISTER_ASSET(Engine::ActiveSpanTrack, "ActiveSpanTrack");
ENGINE_ENUM_NAMES(Engine::ActiveSpanTrack::AfterPlay, {{"Revert", ActiveSpanTrack::AfterPlay::Revert},
                                                       {"Active", ActiveSpanTrack::AfterPlay::Active},
                                                       {"Inactive", ActiveSpanTrack::AfterPlay::Inactive},
                                                       {"LeaveAsIs", ActiveSpanTrack::AfterPlay::LeaveAsIs}});

namespace {

class ActivationMixer final : public TrackMixer {
public:
    explicit ActivationMixer(ActiveSpanTrack::AfterPlay afterPlay) : _afterPlay(afterPlay) {}

    void Mix(const MixerFrame& frame) override {
        // Binding is tried again on each Mix until an object is found, then kept for the mixer's
        // life.
        if (!_bound) {
            SceneObject* object = SequenceBindings::As<SceneObject>(frame.binding);
            if (object == nullptr) {
                return;
            }
            _object = object;
            // Must be read before the SetActive below, or Revert would restore a state that the
            // track itself had set.
            _wasActive = object->activeSelf();
            _bound = true;
        }
        // The object may be destroyed while the sequence plays, so the weak reference is checked
        // on each use.
        SceneObject* object = _object.alive() ? _object.get() : nullptr;
        if (object == nullptr) {
            return;
        }
        bool on = false;
        // One input above zero is enough: weights 0 and 0.3 give on, while all zeros or no inputs
        // give off.
        for (const MixerInput& input : frame.inputs) {
            on = on || input.weight > 0.0f;
        }
        // Compares with the object's present state, so a change made elsewhere during the play is
        // overridden at the next Mix, and SetActive is not called when nothing differs.
        if (object->activeSelf() != on) {
            object->SetActive(on);
        }
    }

    void OnTearDown() override {
        SceneObject* object = _object.alive() ? _object.get() : nullptr;
        if (object == nullptr) {
            return;
        }
        switch (_afterPlay) {
        case ActiveSpanTrack::AfterPlay::Revert:
            object->SetActive(_wasActive);
            break;
        case ActiveSpanTrack::AfterPlay::Active:
            object->SetActive(true);
            break;
        case ActiveSpanTrack::AfterPlay::Inactive:
            object->SetActive(false);
            break;
        // The object keeps the state that the last Mix gave it.
        case ActiveSpanTrack::AfterPlay::LeaveAsIs:
            break;
        }
    }

private:
    ActiveSpanTrack::AfterPlay _afterPlay;
    WeakRef<SceneObject> _object;
    bool _wasActive = true;
    bool _bound = false;
};

} // namespace

// A plain ClipState is enough, because the mixer works from the input weights alone.
std::unique_ptr<ClipState> ActiveSpanClip::CreateState() const {
    return std::make_unique<ClipState>();
}

std::unique_ptr<TrackMixer> ActiveSpanTrack::CreateMixer() const {
    return std::make_unique<ActivationMixer>(_afterPlay);
}

void ActiveSpanTrack::Fields(FieldVisitor& visitor) {
    // The base track's fields are visited along with this one's; without this call they would be
    // left out.
    SequenceTrack::Fields(visitor);
    visitor("_afterPlay", _afterPlay);
}

} // namespace Engine
