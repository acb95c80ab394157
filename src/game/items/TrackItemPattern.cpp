/*
 * Turns authored slots with normalized positions into items on the track. Loading validates the
 * slots and sorts a copy of them by y, and CreateItems relies on both: it walks the sorted copy
 * once, turns each y into a step of track distance at the current target speed, and hands the
 * resulting points to CreateItem. That helper finds the piece under a point, lets the slot's
 * reference choose an item and queues what it gets. AddItemData must have filled the collection
 * beforehand, because references skip templates that have no spawn rule.
 */
#include "game/items/TrackItemPattern.h"

#include "engine/content/EnumNames.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/math/Scalar.h"
#include "game/tube/PlayerCharacterMovementStats.h"
#include "game/track/TrackInfo.h"
#include "game/items/TrackItem.h"
#include "game/items/TrackItemQueue.h"
#include "game/items/TrackItemReference.h"
#include "game/track/WaterTrack.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

ENGINE_REGISTER_ASSET(Game::TrackItemPattern, "TrackItemPattern");
ENGINE_ENUM_NAMES(Game::TileMode, {{"Stretch", Game::TileMode::Stretch},
                                   {"TileAlignLeft", Game::TileMode::TileAlignLeft},
                                   {"TileAlignRight", Game::TileMode::TileAlignRight},
                                   {"TileAlignCenter", Game::TileMode::TileAlignCenter}});

namespace Game {

using Engine::Scalar::Lerp;
using Engine::Scalar::LerpUnclamped;
using Engine::Vector2;

int PatternItem::CompareTo(const PatternItem& other) const {
    if (normalizedPosition.y < other.normalizedPosition.y) {
        return -1;
    }
    return normalizedPosition.y > other.normalizedPosition.y ? 1 : 0;
}

void PatternItem::Fields(Engine::FieldVisitor& visitor) {
    visitor("item", item);
    visitor("normalizedPosition", normalizedPosition);
}

void TrackItemPattern::Fields(Engine::FieldVisitor& visitor) {
    DataAsset::Fields(visitor);
    visitor("_items", _items);
    visitor("_tileMode", _tileMode);
    visitor("_defaultSize", _defaultSize);
}

void TrackItemPattern::OnAfterLoad() {
    if (_items.empty()) {
        throw std::runtime_error("TrackItemPattern._items: a pattern needs at least one slot");
    }
    // CreateItems reads the radius through this pointer without a check, so a null has to be
    // stopped here.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].item == nullptr) {
            throw std::runtime_error("TrackItemPattern._items[" + std::to_string(i) + "].item: names no reference");
        }
    }
    // The negated comparison also rejects NaN, which a plain test for 0 or less would let through.
    if (!(_defaultSize.y > 0.0f) || !std::isfinite(_defaultSize.y)) {
        throw std::runtime_error("TrackItemPattern._defaultSize.y: the pattern's length must be above 0");
    }
    // Tiling divides the track's width by this value to count tiles; Stretch does not read it.
    if (_tileMode != TileMode::Stretch && (!(_defaultSize.x > 0.0f) || !std::isfinite(_defaultSize.x))) {
        throw std::runtime_error("TrackItemPattern._defaultSize.x: a tiled pattern's tile half-width must be above 0");
    }
    _sortedItems = _items;
    // A stable sort keeps slots with equal y in their authored order, which is also the order in
    // which their items are queued.
    std::stable_sort(_sortedItems.begin(), _sortedItems.end(),
                     [](const PatternItem& a, const PatternItem& b) { return a.CompareTo(b) < 0; });
}

void TrackItemPattern::AddItemData(TrackItemSpawnDataCollection& collection) const {
    for (const PatternItem& slot : _items) {
        if (slot.item != nullptr) {
            slot.item->AddItemData(collection);
        }
    }
}

WaterTrack* TrackItemPattern::CreateItem(TrackItemSpawnDataCollection& collection, TrackItemQueue& obstacles,
                                         WaterTrack& track, const PatternItem& obstacle,
                                         const Vector2& trackPosition, TrackInfo& trackInfo) {
    // The point may lie on a different piece than `track`, so the item is created against the
    // piece that was found.
    WaterTrack* found = track.GetTrackInfo(trackPosition, 0.0f, trackInfo, false, Engine::Space::World).track;
    if (found == nullptr) {
        return nullptr;
    }
    if (obstacle.item != nullptr) {
        if (TrackItem* item = obstacle.item->CreateItem(collection, *found, trackInfo)) {
            obstacles.Enqueue(item);
        }
    }
    // Returned even when no item was created, so a slot whose rules all decline does not end the
    // pattern.
    return found;
}

TrackItemPatternResult TrackItemPattern::CreateItems(TrackItemSpawnDataCollection& collection,
                                                     TrackItemQueue& obstacles, WaterTrack& track,
                                                     const PlayerCharacterMovementStats& movementStats,
                                                     float startDistance, float playerDistance) const {
    TrackInfo info;
    WaterTrack* current = track.GetTrackInfo({0.0f, startDistance}, 0.0f, info, false, Engine::Space::World).track;
    if (current == nullptr || _sortedItems.empty()) {
        return {nullptr, startDistance, info.position};
    }
    // The pattern's length at speed c is k × c: `_defaultSize.y` at the slowest target speed.
    float speed = movementStats.GetTargetVelocity(info, startDistance, playerDistance);
    // With a default length of 20 and a slowest speed of 10 the scale is 2, so a target speed of
    // 15 gives a pattern 30 long.
    const float scale = _defaultSize.y / movementStats._velocityRange.min;
    const float side = Engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;

    // Starting "before" the pattern so that the first slot's step is its own offset from the
    // pattern's start. A pattern exactly as long as its first slot's footprint has no span to
    // start before: its first step is taken from the start itself.
    const float firstRadius = _sortedItems.front().item->radius();
    const float firstSpan = scale * speed - 2.0f * firstRadius;
    // This makes the first `previous` come out as 0: with length 20 and radius 1 the span is 18,
    // previousY is -1/18, and 1 + 18 × (-1/18) = 0. It is usually negative, hence the unclamped
    // interpolation in the loop.
    float previousY = firstSpan != 0.0f ? -firstRadius / firstSpan : 0.0f;
    bool fromStart = firstSpan == 0.0f;
    float sum = 0.0f;
    for (const PatternItem& slot : _sortedItems) {
        const float radius = slot.item->radius();
        const Vector2 normalized = slot.normalizedPosition;
        const float length = scale * speed;
        const float previous = fromStart ? 0.0f : LerpUnclamped(radius, length - radius, previousY);
        fromStart = false;
        // Both ends of the step use this slot's radius and the current length, so slots sharing a
        // y between 0 and 1 land at the same distance even if their radii differ. With length 20
        // and radius 1, going from y 0.25 to 0.75 moves from 5.5 to 14.5, a step of 9.
        sum += Lerp(radius, length - radius, normalized.y) - previous;
        const float distance = startDistance + sum;
        const float width = current->GetWidth(distance);

        if (_tileMode == TileMode::Stretch) {
            // The width runs from the centre line to an edge; taking off the radius keeps the
            // item's footprint inside the edge when x is 1 or -1.
            current = CreateItem(collection, obstacles, *current, slot, {side * (width - radius) * normalized.x, distance},
                                 info);
        } else {
            const float half = _defaultSize.x;
            // With width 5 and half-width 2 there are 3 tiles, each 4 across. Their middles are
            // -4, 0, 4 when centred, -3, 1, 5 when the first tile starts at the edge -5, and -5,
            // -1, 3 when the last one ends at the edge 5. `side` may then mirror them all.
            const int tiles = static_cast<int>(std::ceil(width / half));
            float first = half - half * static_cast<float>(tiles);
            if (_tileMode == TileMode::TileAlignLeft) {
                first = half - width;
            } else if (_tileMode == TileMode::TileAlignRight) {
                first = half + width - 2.0f * half * static_cast<float>(tiles);
            }
            TrackInfo tileInfo;
            for (int j = 0; j < tiles; ++j) {
                const float lateral = first + 2.0f * half * static_cast<float>(j) + (half - radius) * normalized.x;
                CreateItem(collection, obstacles, *current, slot, {side * lateral, distance}, tileInfo);
            }
            // An outer tile's point can miss the track without ending the pattern, so the piece
            // and `info` for the next step come from the centre line instead of from the tiles.
            current = current->GetTrackInfo({0.0f, distance}, 0.0f, info, false, Engine::Space::World).track;
        }
        if (current == nullptr) {
            break;
        }
        // The next step is measured at the speed found at this slot, so the spacing follows speed
        // changes within the pattern.
        speed = movementStats.GetTargetVelocity(info, distance, playerDistance + sum);
        previousY = normalized.y;
    }

    // The rest of the pattern's length after its last placed slot.
    const float length = scale * speed;
    const float lastRadius = _sortedItems.back().item->radius();
    // With length 20, radius 1 and a last slot at y 0.5, the slot sits at 10 and the remaining 10
    // are added.
    const float next = startDistance + sum + (length - Lerp(lastRadius, length - lastRadius, previousY));
    return {current, next, info.position};
}

} // namespace Game
