/*
 * Times one application frame while a player evaluates eight tween tracks whose clips overlap. The
 * benchmark builds a root with two panels, A and B, and AddTrack fills the sequence with tracks
 * bound to those names, each holding two clips from Clip. Scene building and the run-in frames
 * come before the timing loop, so only app.Step() is measured. The benchmark owns the sequence and
 * gives the player a raw pointer to it.
 */
#include "tweening/PlayableTweens/TweenTracks.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequencePlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <type_traits>

namespace {

using namespace PlayableTweens;

template <class T> std::unique_ptr<T> Make() {
    return std::unique_ptr<T>(Engine::DataAsset::CreateInstance<T>());
}

template <class Asset> std::unique_ptr<Asset> Clip() {
    auto clip = Make<Asset>();
    // Decided at compile time: for other assets the branch is discarded, so their templates need
    // no _anchoredPosition.
    if constexpr (std::is_same_v<Asset, RectTransformTweenAsset>) {
        clip->_template._anchoredPosition.active = true;
        clip->_template._anchoredPosition.tweenValue = {0.0f, 100.0f};
    }
    return clip;
}

// Two clips that cross-fade over a long stretch, so every frame blends two inputs.
template <class Track, class Asset> void AddTrack(Engine::Sequence& sequence, const char* binding) {
    auto track = Make<Track>();
    track->SetBinding(binding);
    track->AddClip(0.0f, 100000.0f, Clip<Asset>());
    track->AddClip(100.0f, 100000.0f, Clip<Asset>());
    sequence.AddTrack(std::move(track));
}

// One frame of a player evaluating a sequence of eight tracks: two of each tween track kind.
void BM_SequenceOfEightTracksPerFrame(benchmark::State& state) {
    Engine::Application::Settings settings;
    settings.systems = {};
    Engine::Application app(settings);
    auto sequence = Make<Engine::Sequence>();
    Engine::SceneObject* root = Engine::SceneObject::Create("Hud");
    root->AddComponent<Engine::RectTransform>();
    for (const char* name : {"A", "B"}) {
        Engine::SceneObject* panel = Engine::SceneObject::Create(name, root->transform());
        panel->AddComponent<Engine::RectTransform>();
        panel->AddComponent<Engine::CanvasGroup>();
        panel->AddComponent<Engine::Image>();
    }
    AddTrack<CanvasGroupAlphaTweenTrack, FloatTweenAsset>(*sequence, "A");
    AddTrack<CanvasGroupAlphaTweenTrack, FloatTweenAsset>(*sequence, "B");
    AddTrack<GraphicColorTweenTrack, ColorTweenAsset>(*sequence, "A");
    AddTrack<GraphicColorTweenTrack, ColorTweenAsset>(*sequence, "B");
    AddTrack<RectTransformTweenTrack, RectTransformTweenAsset>(*sequence, "A");
    AddTrack<RectTransformTweenTrack, RectTransformTweenAsset>(*sequence, "B");
    AddTrack<TransformTweenTrack, Vector3TweenAsset>(*sequence, "A");
    AddTrack<TransformTweenTrack, Vector3TweenAsset>(*sequence, "B");
    auto* player = root->AddComponent<Engine::SequencePlayer>();
    player->SetWrapMode(Engine::SequenceWrapMode::Hold);
    player->SetSequence(sequence.get());
    player->Play();
    // The run-in has to pass 100, where the second clips start: at 1/60 s a frame, 6100 frames
    // reach about 101.7. A shorter one would time frames with a single clip.
    app.Run(6100); // into the cross-fades
    for (auto _ : state) {
        app.Step();
    }
    // Destroyed by hand while the sequence and the application still exist, since the player on
    // the root points at the sequence.
    Engine::Object::DestroyImmediate(root);
}
BENCHMARK(BM_SequenceOfEightTracksPerFrame);

} // namespace
