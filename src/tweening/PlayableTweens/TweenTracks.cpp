/*
 * Makes the tween clips and tracks available to authored sequences and turns each track into a
 * mixer. The registrations and enum names tie strings to types and values; CreateMixer then builds
 * a new mixer that the caller owns. The alpha and colour tracks pass it nothing, while the other
 * two tell it what to write: a mask gathered from the clips, or the track's own type.
 */
#include "tweening/PlayableTweens/TweenTracks.h"

#include "tweening/PlayableTweens/TweenMixers.h"

#include "engine/content/EnumNames.h"

// Sequences refer to these strings, so changing one cuts off the files that use the old name.
ENGINE_REGISTER_ASSET(PlayableTweens::FloatTweenAsset, "FloatTweenAsset");
ENGINE_REGISTER_ASSET(PlayableTweens::ColorTweenAsset, "ColorTweenAsset");
ENGINE_REGISTER_ASSET(PlayableTweens::Vector3TweenAsset, "Vector3TweenAsset");
ENGINE_REGISTER_ASSET(PlayableTweens::RectTransformTweenAsset, "RectTransformTweenAsset");
ENGINE_REGISTER_ASSET(PlayableTweens::CanvasGroupAlphaTweenTrack, "CanvasGroupAlphaTweenTrack");
ENGINE_REGISTER_ASSET(PlayableTweens::GraphicColorTweenTrack, "GraphicColorTweenTrack");
ENGINE_REGISTER_ASSET(PlayableTweens::RectTransformTweenTrack, "RectTransformTweenTrack");
ENGINE_REGISTER_ASSET(PlayableTweens::TransformTweenTrack, "TransformTweenTrack");

namespace PlayableTweens {

ENGINE_ENUM_NAMES(PlayableTweens::TweenDirection, {{"In", TweenDirection::In}, {"Out", TweenDirection::Out}});
ENGINE_ENUM_NAMES(PlayableTweens::TweenSpace,
                  {{"Relative", TweenSpace::Relative}, {"Absolute", TweenSpace::Absolute}});
ENGINE_ENUM_NAMES(PlayableTweens::TransformTweenType, {{"Position", TransformTweenType::Position},
                                                       {"Rotation", TransformTweenType::Rotation},
                                                       {"Scale", TransformTweenType::Scale}});

std::unique_ptr<Engine::TrackMixer> CanvasGroupAlphaTweenTrack::CreateMixer() const {
    return std::make_unique<CanvasGroupAlphaTweenMixerBehaviour>();
}

std::unique_ptr<Engine::TrackMixer> GraphicColorTweenTrack::CreateMixer() const {
    return std::make_unique<GraphicColorTweenMixerBehaviour>();
}

std::unique_ptr<Engine::TrackMixer> RectTransformTweenTrack::CreateMixer() const {
    RectTransformTweenMask mask = RectTransformTweenMask::None;
    for (const Engine::SequenceClip& clip : clips()) {
        // A clip with no content, or with content of another type, gives a null cast and adds
        // nothing; a track without clips leaves the mask at None.
        if (const auto* content = dynamic_cast<const RectTransformTweenAsset*>(clip.content())) {
            content->UpdateTweenMask(mask);
        }
    }
    return std::make_unique<RectTransformTweenMixerBehaviour>(mask);
}

std::unique_ptr<Engine::TrackMixer> TransformTweenTrack::CreateMixer() const {
    // A track holds one type, so tweening both position and scale takes two tracks.
    return std::make_unique<TransformTweenMixerBehaviour>(_type);
}

void TransformTweenTrack::Fields(Engine::FieldVisitor& visitor) {
    SequenceTrack::Fields(visitor);
    visitor("_type", _type);
}

} // namespace PlayableTweens
