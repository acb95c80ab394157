/*
 * Supplies the component, clip and track that the sequence tests play. The track creates a mixer,
 * each clip creates a state carrying its value, and the mixer blends those states into the bound
 * probe while recording weights and local times in a shared log. Teardown puts the probe's earlier
 * value back.
 */
#include "SequenceTestTypes.h"

#include "engine/content/FieldVisitor.h"
#include "engine/sequence/SequenceBindings.h"

ENGINE_REGISTER_COMPONENT(Testing::Probe, "TestProbe");
ENGINE_REGISTER_ASSET(Testing::ValueClip, "TestValueClip");
ENGINE_REGISTER_ASSET(Testing::ValueTrack, "TestValueTrack");

namespace Testing {
namespace {

class ValueMixer final : public Engine::TrackMixer {
public:
    void Mix(const Engine::MixerFrame& frame) override {
        ValueTrackLog& log = ValueTrackLog::Last();
        ++log.frames;
        log.weights.clear();
        log.localTimes.clear();
        for (const Engine::MixerInput& input : frame.inputs) {
            log.weights.push_back(input.weight);
            log.localTimes.push_back(input.localTime);
        }
        // The rest value is taken once, before this mixer's first write; reading it again later
        // would pick up a blended value.
        if (!_probe) {
            Probe* probe = Engine::SequenceBindings::As<Probe>(frame.binding);
            if (probe == nullptr) {
                ++log.framesWithoutBinding;
                // Leaving here keeps the frame from being counted a second time below.
                return;
            }
            _probe = probe;
            _rest = probe->value;
        }
        if (frame.binding == nullptr) {
            ++log.framesWithoutBinding;
        }
        if (!_probe.alive()) {
            return;
        }
        float sum = 0.0f;
        float weights = 0.0f;
        for (const Engine::MixerInput& input : frame.inputs) {
            // The unchecked cast relies on the track's clips being ValueClip content.
            sum += input.weight * static_cast<ValueClipState*>(input.state)->value;
            weights += input.weight;
        }
        // Leftover weight goes to the rest value: with no weighted clip the probe gets _rest, and
        // with weights adding up to 1 _rest drops out.
        _probe->value = sum + (1.0f - weights) * _rest;
    }

    void OnTearDown() override {
        ++ValueTrackLog::Last().teardowns;
        if (_probe.alive()) {
            _probe->value = _rest;
        }
    }

private:
    Engine::WeakRef<Probe> _probe;
    float _rest = 0.0f;
};

} // namespace

void Probe::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("value", value);
}

std::unique_ptr<Engine::ClipState> ValueClip::CreateState() const {
    return std::make_unique<ValueClipState>(value);
}

void ValueClip::Fields(Engine::FieldVisitor& visitor) {
    SequenceClipAsset::Fields(visitor);
    visitor("value", value);
    visitor("ownDuration", ownDuration);
}

ValueTrackLog& ValueTrackLog::Last() {
    static ValueTrackLog log;
    return log;
}

std::unique_ptr<Engine::TrackMixer> ValueTrack::CreateMixer() const {
    return std::make_unique<ValueMixer>();
}

} // namespace Testing
