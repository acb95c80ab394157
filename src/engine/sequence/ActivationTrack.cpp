/*
 * Keeps a bound GameObject active while some clip on the track has weight, and inactive otherwise.
 * The track creates a mixer with its after-play setting. The mixer takes the object and its active
 * state on the first Mix that has a usable binding, switches it on later frames, and settles its
 * final state in OnTearDown. Clips add no state of their own and matter only through their weight.
 */
#include "engine/sequence/ActivationTrack.h"

#include "engine/content/EnumNames.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/WeakRef.h"
#include "engine/sequence/SequenceBindings.h"

namespace Engine {

ENGINE_REGISTER_ASSET(Engine::ActivationClip, "ActivationClip");
ENGINE_REGISTER_ASSET(Engine::ActivationTrack, "ActivationTrack");
ENGINE_ENUM_NAMES(Engine::ActivationTrack::AfterPlay, {{"Revert", ActivationTrack::AfterPlay::Revert},
                                                       {"Active", ActivationTrack::AfterPlay::Active},
                                                       {"Inactive", ActivationTrack::AfterPlay::Inactive},
                                                       {"LeaveAsIs", ActivationTrack::AfterPlay::LeaveAsIs}});

namespace {

class ActivationMixer final : public TrackMixer {
public:
    explicit ActivationMixer(ActivationTrack::AfterPlay afterPlay) : _afterPlay(afterPlay) {}

    void Mix(const MixerFrame& frame) override {
        // Binding is tried again each frame until it gives a GameObject, and the binding is not
        // read after that. The active state must be saved before the first SetActive below, or
        // Revert would restore the mixer's own change.
        if (!_bound) {
            GameObject* object = SequenceBindings::As<GameObject>(frame.binding);
            if (object == nullptr) {
                return;
            }
            _object = object;
            _wasActive = object->activeSelf();
            _bound = true;
        }
        // The object may be destroyed while the sequence plays, so it is checked on each use.
        GameObject* object = _object.alive() ? _object.get() : nullptr;
        if (object == nullptr) {
            return;
        }
        // Weights are not blended: 0 and 0.3 together mean on. With no inputs, as in a gap between
        // clips, the object goes off.
        bool on = false;
        for (const MixerInput& input : frame.inputs) {
            on = on || input.weight > 0.0f;
        }
        // This compares with the object's current state, so a change made by other code is
        // overridden at the next Mix.
        if (object->activeSelf() != on) {
            object->SetActive(on);
        }
    }

    void OnTearDown() override {
        GameObject* object = _object.alive() ? _object.get() : nullptr;
        if (object == nullptr) {
            return;
        }
        // Revert goes back to the state found at binding, while LeaveAsIs keeps whatever the last
        // Mix set.
        switch (_afterPlay) {
        case ActivationTrack::AfterPlay::Revert:
            object->SetActive(_wasActive);
            break;
        case ActivationTrack::AfterPlay::Active:
            object->SetActive(true);
            break;
        case ActivationTrack::AfterPlay::Inactive:
            object->SetActive(false);
            break;
        case ActivationTrack::AfterPlay::LeaveAsIs:
            break;
        }
    }

private:
    ActivationTrack::AfterPlay _afterPlay;
    WeakRef<GameObject> _object;
    bool _wasActive = true;
    bool _bound = false;
};

} // namespace

std::unique_ptr<ClipState> ActivationClip::CreateState() const {
    return std::make_unique<ClipState>();
}

std::unique_ptr<TrackMixer> ActivationTrack::CreateMixer() const {
    // The mixer gets its own copy of the setting, so changing the track later does not affect a
    // mixer already made.
    return std::make_unique<ActivationMixer>(_afterPlay);
}

void ActivationTrack::Fields(FieldVisitor& visitor) {
    SequenceTrack::Fields(visitor);
    visitor("_afterPlay", _afterPlay);
}

} // namespace Engine
