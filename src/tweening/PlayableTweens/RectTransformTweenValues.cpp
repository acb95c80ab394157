/*
 * Moves the seven layout properties between a rectangle transform and a plain record. CopyFrom
 * reads all of them, whereas CopyTo writes back only those the mask selects, leaving the rest of
 * the transform to whatever else sets it. The two constants are the zero totals from which a blend
 * starts.
 */
#include "tweening/PlayableTweens/RectTransformTweenValues.h"

#include "engine/ui/RectTransform.h"

namespace PlayableTweens {

const RectTransformTweenValues RectTransformTweenValues::emptyValues{};
const RectTransformTweenWeights RectTransformTweenWeights::emptyWeights{};

void RectTransformTweenValues::CopyFrom(const Engine::RectTransform& rectTransform) {
    anchoredPosition = rectTransform.anchoredPosition();
    anchorMin = rectTransform.anchorMin();
    anchorMax = rectTransform.anchorMax();
    offsetMin = rectTransform.offsetMin();
    offsetMax = rectTransform.offsetMax();
    pivot = rectTransform.pivot();
    sizeDelta = rectTransform.sizeDelta();
}

// Values whose bit is clear may well be filled in, but are skipped. A mask of 33, for example,
// writes AnchoredPosition (1) and Pivot (32).
void RectTransformTweenValues::CopyTo(Engine::RectTransform& rectTransform, RectTransformTweenMask mask) const {
    using Mask = RectTransformTweenMask;
    if (HasFlag(mask, Mask::AnchoredPosition)) {
        rectTransform.SetAnchoredPosition(anchoredPosition);
    }
    if (HasFlag(mask, Mask::AnchorMin)) {
        rectTransform.SetAnchorMin(anchorMin);
    }
    if (HasFlag(mask, Mask::AnchorMax)) {
        rectTransform.SetAnchorMax(anchorMax);
    }
    if (HasFlag(mask, Mask::OffsetMin)) {
        rectTransform.SetOffsetMin(offsetMin);
    }
    if (HasFlag(mask, Mask::OffsetMax)) {
        rectTransform.SetOffsetMax(offsetMax);
    }
    if (HasFlag(mask, Mask::Pivot)) {
        rectTransform.SetPivot(pivot);
    }
    if (HasFlag(mask, Mask::SizeDelta)) {
        rectTransform.SetSizeDelta(sizeDelta);
    }
}

} // namespace PlayableTweens
