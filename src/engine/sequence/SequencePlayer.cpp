/*
 * Runs one play of a sequence from set-up to teardown. Build turns the authored tracks into
 * mixers, clip states and fade times kept for this play; Evaluate turns the play head into a
 * weight and a local time per clip and hands them to the mixers; EndPlay tears down and resets.
 * While Evaluate runs, Play and Stop only leave a request, which it carries out after its loop, so
 * that they cannot change the track list it is walking.
 */
#include "engine/sequence/SequencePlayer.h"

#include "engine/content/EnumNames.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/sequence/Sequence.h"

#include <algorithm>

namespace Engine {

ENGINE_REGISTER_COMPONENT(Engine::SequencePlayer, "SequencePlayer");
ENGINE_ENUM_NAMES(Engine::SequenceWrapMode, {{"None", SequenceWrapMode::None}, {"Hold", SequenceWrapMode::Hold}});

void SequenceBinding::Fields(FieldVisitor& visitor) {
    visitor("track", track);
    visitor("target", target);
}

void SequencePlayer::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor("_sequence", _sequence);
    visitor("_playOnCreate", _playOnCreate);
    visitor("_wrapMode", _wrapMode);
    visitor("_bindings", _bindings);
}

void SequencePlayer::SetSequence(Sequence* sequence) {
    if (sequence == _sequence) {
        return;
    }
    // Outside an evaluation this ends the play before the swap, so onStopped listeners still see
    // the sequence that ended.
    Stop();
    _sequence = sequence;
}

void SequencePlayer::SetBinding(const std::string& track, Object* target) {
    for (SequenceBinding& binding : _bindings) {
        if (binding.track == track) {
            // A null target is stored too; FindBinding then returns it without searching by name.
            binding.target = target;
            return;
        }
    }
    _bindings.push_back({track, target});
}

float SequencePlayer::duration() const {
    return _sequence != nullptr ? _sequence->duration() : 0.0f;
}

void SequencePlayer::OnCreate() {
    if (_playOnCreate && _sequence != nullptr) {
        Play();
    }
}

void SequencePlayer::OnDestroy() {
    if (_playing) {
        EndPlay(false);
    }
}

void SequencePlayer::Play() {
    // Reached when a mixer's Mix leads back here. A later Play or Stop in the same evaluation
    // replaces the request, so the last one wins.
    if (_evaluating) {
        _request = Request::Play;
        return;
    }
    if (_sequence == nullptr) {
        Log::Warning("SequencePlayer on '" + sceneObject()->path() + "' has no sequence to play");
        return;
    }
    if (_playing && _paused) {
        _paused = false;
        return;
    }
    // A running play is only rewound: it keeps its mixers, clip states and bound objects, so a
    // binding set meanwhile waits for the next Build.
    if (!_playing) {
        Build();
        _playing = true;
    }
    _paused = false;
    _time = 0.0f;
    Evaluate();
}

void SequencePlayer::Pause() {
    if (_playing) {
        _paused = true;
    }
}

void SequencePlayer::Stop() {
    if (_evaluating) {
        _request = Request::Stop;
        return;
    }
    if (_playing) {
        EndPlay(true);
    }
}

void SequencePlayer::SetTime(float seconds) {
    _time = Scalar::Clamp(seconds, 0.0f, _playing ? _duration : duration());
    if (_playing && !_evaluating) {
        Evaluate();
    }
}

void SequencePlayer::Update() {
    if (!isPlaying()) {
        return;
    }
    _time += Time::deltaTime();
    // With a length of 2, a step from 1.9 by 0.2 is cut back to 2. Hold comes through here on each
    // later update and evaluates the last frame again; None ends the play without evaluating it.
    if (_time >= _duration) {
        _time = _duration;
        if (_wrapMode == SequenceWrapMode::Hold) {
            Evaluate();
        } else {
            EndPlay(true);
        }
        return;
    }
    Evaluate();
}

Object* SequencePlayer::FindBinding(const std::string& name) const {
    for (const SequenceBinding& binding : _bindings) {
        if (binding.track == name) {
            return binding.target;
        }
    }
    if (name.empty()) {
        return nullptr;
    }
    if (Transform* below = transform()->Find(name)) {
        return below->sceneObject();
    }
    Scene* scene = sceneObject()->scene();
    if (scene == nullptr) {
        return nullptr;
    }
    // For "Canvas/Panel" the slash is at 6: the root is "Canvas" and "Panel" is looked up below
    // it. Without a slash, substr takes the whole name and the root itself is the answer.
    const std::size_t slash = name.find('/');
    SceneObject* root = scene->FindRoot(name.substr(0, slash));
    if (root == nullptr || slash == std::string::npos) {
        return root;
    }
    Transform* found = root->transform()->Find(std::string_view(name).substr(slash + 1));
    return found != nullptr ? found->sceneObject() : nullptr;
}

void SequencePlayer::Build() {
    _tracks.clear();
    _duration = _sequence->duration();
    for (const auto& track : _sequence->tracks()) {
        if (track == nullptr) {
            continue;
        }
        TrackPlay play;
        play.track = track.get();
        play.mixer = track->CreateMixer();
        if (play.mixer == nullptr) {
            continue;
        }
        const std::vector<SequenceClip>& clips = track->clips();
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const SequenceClip& clip = clips[i];
            const SequenceClipAsset* content = clip.content();
            std::unique_ptr<ClipState> state =
                content != nullptr && track->Accepts(*content) ? content->CreateState() : nullptr;
            if (state == nullptr) {
                Log::Warning("Sequence '" + _sequence->name + "': a clip of track '" + track->binding() +
                             "' has no content this track plays; it is left out");
                continue;
            }
            // Where a neighbour overlaps the clip, the overlap is the cross-fade; elsewhere the
            // clip fades in and out over its own authored times.
            const float length = clip.duration();
            float overlapBefore = 0.0f;
            float overlapAfter = 0.0f;
            // Clips are taken to be sorted by start, so earlier indexes overlap the front and
            // later ones the back. Clips over 0 to 2 and 1.5 to 4 overlap by 0.5: the first fades
            // out and the second fades in over that time, and at 1.75 both weigh 0.5.
            for (std::size_t j = 0; j < clips.size(); ++j) {
                if (j < i) {
                    overlapBefore = std::max(overlapBefore, clips[j].end() - clip.start());
                } else if (j > i) {
                    overlapAfter = std::max(overlapAfter, clip.end() - clips[j].start());
                }
            }
            const float fadeIn = overlapBefore > 0.0f ? overlapBefore : clip.easeInDuration();
            const float fadeOut = overlapAfter > 0.0f ? overlapAfter : clip.easeOutDuration();
            play.starts.push_back(clip.start());
            play.durations.push_back(length);
            // A clip from 1 to 2 inside one from 0 to 5 overlaps it by 4, which is cut to its own
            // length of 1.
            play.fadeIns.push_back(Scalar::Clamp(fadeIn, 0.0f, length));
            play.fadeOuts.push_back(Scalar::Clamp(fadeOut, 0.0f, length));
            play.states.push_back(std::move(state));
        }
        play.inputs.resize(play.states.size());
        Object* target = FindBinding(track->binding());
        // An empty name may stay unbound without a warning; either way the track still plays, with
        // a null binding.
        if (target == nullptr && !track->binding().empty()) {
            Log::Warning("Sequence '" + _sequence->name + "': track '" + track->binding() +
                         "' is bound to nothing from '" + sceneObject()->path() + "'");
        }
        play.binding = target;
        play.bound = target != nullptr;
        _tracks.push_back(std::move(play));
    }
}

void SequencePlayer::Evaluate() {
    _evaluating = true;
    const bool atEnd = _time >= _duration;
    for (TrackPlay& play : _tracks) {
        for (std::size_t i = 0; i < play.inputs.size(); ++i) {
            MixerInput& input = play.inputs[i];
            const float length = play.durations[i];
            const float local = _time - play.starts[i];
            // A clip covers [start, end); the one that ends with the sequence also covers its end.
            const bool on = local >= 0.0f && (local < length || (atEnd && local == length));
            float weight = 0.0f;
            if (on) {
                weight = 1.0f;
                const float fadeIn = play.fadeIns[i];
                const float fadeOut = play.fadeOuts[i];
                if (fadeIn > 0.0f && local < fadeIn) {
                    weight = local / fadeIn;
                }
                // Where both fades cover the same moment the smaller weight counts: with length 1
                // and both fades 1, a local time of 0.25 gives 0.25 and 0.75, so 0.25.
                if (fadeOut > 0.0f && local > length - fadeOut) {
                    weight = std::min(weight, (length - local) / fadeOut);
                }
            }
            input.state = play.states[i].get();
            input.weight = weight;
            input.localTime = Scalar::Clamp(local, 0.0f, length);
            input.duration = length;
        }
        MixerFrame frame;
        frame.inputs = play.inputs;
        frame.binding = play.bound && play.binding.alive() ? play.binding.get() : nullptr;
        frame.time = _time;
        play.mixer->Mix(frame);
    }
    _evaluating = false;
    // The request is taken and cleared first, and _evaluating is already false, because Play may
    // evaluate again at once and gather a request of its own.
    const Request request = _request;
    _request = Request::None;
    if (request == Request::Stop) {
        Stop();
    } else if (request == Request::Play) {
        Play();
    }
}

void SequencePlayer::TearDownPlay() {
    for (TrackPlay& play : _tracks) {
        play.mixer->OnTearDown();
    }
    _tracks.clear();
}

void SequencePlayer::EndPlay(bool notify) {
    TearDownPlay();
    _playing = false;
    _paused = false;
    _time = 0.0f;
    _request = Request::None;
    // Raised last, when the player is already reset, so a listener may call Play and its new play
    // is not overwritten.
    if (notify) {
        onStopped.Raise(*this);
    }
}

} // namespace Engine
