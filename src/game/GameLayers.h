#pragma once

namespace Game {

// The physics layers of the chute's objects, and which of them meet. Items (obstacles and
// pickups) only need to hear of the tube: an item never pairs with another item or with the box
// of the track piece it floats on, which keeps the trigger step to the tube's own contacts even
// while every obstacle bobs on the waves. Content gives the objects their layer ("layer" in a
// template); the meetings are set once per process by a start-up hook.
struct GameLayers {
    static constexpr int track = 8;
    static constexpr int items = 9;
    static constexpr int player = 10;

    // Item/item and item/track meet no more; everything else meets as by default.
    static void Apply();
};

} // namespace Game
