/*
 * Registers each tween-value asset type under its own class name, so that content can refer to it.
 */
#include "tweening/TweenValuesAssets.h"

ENGINE_REGISTER_ASSET(Kinetra::ColorTweenValuesAsset, "ColorTweenValuesAsset");
ENGINE_REGISTER_ASSET(Kinetra::Vector2TweenValuesAsset, "Vector2TweenValuesAsset");
ENGINE_REGISTER_ASSET(Kinetra::Vector3TweenValuesAsset, "Vector3TweenValuesAsset");
ENGINE_REGISTER_ASSET(Kinetra::TransformTweenValuesAsset, "TransformTweenValuesAsset");
