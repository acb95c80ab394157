#pragma once

// Where each of the game's parts runs within a frame, all in one table (docs/game.md shows the
// same one). Lower numbers run first; equal numbers run in the order their components were
// enabled (on a scene load, the order of the scene file). Changing a number here changes what
// every frame computes: compare `scripts/play-stats` before and after, and raise the simulation
// version (src/app/chute/GameVersion.h) so that older recordings are refused.

namespace Game {

// The per-frame steps (Update) and after-steps (AfterUpdate) of the game's component types. A
// type has one number for both lists; every Update of the frame runs before every AfterUpdate.
// Components without either step (the tube's body parts, the rider, the menus) keep the default,
// which orders nothing.
namespace UpdateOrders {

// Update. Before the tube: the arrow keys add to the tube's steering input, which the tube's own
// step takes in the same frame (drags come in earlier still, in the input phase).
inline constexpr int keyboardSteering = -10;
// Update. The spine of the frame: the state step moves the tube, then its listeners (below) run
// inside this step, so everything after it sees the tube where it is this frame.
inline constexpr int tube = 0;
// Update. Its presses and drags are queued for the next frame's input phase, like a finger's, so
// its place among the steps changes nothing; enabled after the scene loads, it runs after the
// tube.
inline constexpr int autopilot = 0;
// Update. Reads only the sun's pose to aim the water's highlight; anywhere before drawing will do.
inline constexpr int waterHighlight = 0;
// Update. After the tube: pieces and items are laid and trimmed by where the tube is this frame.
inline constexpr int trackGenerator = 100;
// Update. After the generator: obstacles are floated where this frame's patterns put them.
inline constexpr int obstacleEffects = 110;
// Update. After the generator: the land and trestles are laid under the pieces laid this frame
// (beside the obstacle effects, which it neither reads nor moves).
inline constexpr int scenery = 110;
// AfterUpdate. After every step: each marker shows its obstacle as floated this frame.
inline constexpr int upcomingObstacles = 0;
// AfterUpdate. After every step: counts the obstacles announced this frame (play statistics).
inline constexpr int runTally = 0;
// AfterUpdate. The distance, pressure gauge and hole count read the tube's final state of the
// frame; the number only puts them after the other after-steps (particles, markers), which they
// do not depend on.
inline constexpr int readouts = 100;
// AfterUpdate. The ghost of the best run takes its pose at the run's clock once the tube has
// moved for the frame (it reads nothing else).
inline constexpr int ghostTube = 0;
// AfterUpdate. The water's rush follows the tube's speed of the frame; it moves nothing.
inline constexpr int rideSounds = 100;

} // namespace UpdateOrders

// The tube's update listeners, called in its step right after the state step, lowest first: the
// body parts run no step of their own, so all of them see the same freshly moved tube.
namespace TubeListenerOrders {

// First: the body's bob and tilt on the waves, which everything below reads.
inline constexpr int buoyancy = 0;
// The mesh deforms on the pose the buoyancy set; holes, outline and wakes read the deformed mesh.
inline constexpr int displacement = 2;
// Finds where the deformed mesh meets the waves and feeds the wake ribbons.
inline constexpr int wakes = 3;
// Frames the tube once the body has moved for the frame.
inline constexpr int camera = 4;
// The leak sprays follow their vertices on the deformed mesh.
inline constexpr int holes = 10;
// The outline copies the deformed mesh vertex for vertex.
inline constexpr int outline = 15;
// Last: the rider sits in a tube that is moved, bobbed and deformed for the frame.
inline constexpr int rider = 20;
// After the rider: the ghost's recorder takes the body's pose as the frame will draw it.
inline constexpr int ghost = 30;

} // namespace TubeListenerOrders

// The tube's damage listeners, called in Damage (a puncture) in this order.
namespace TubeDamageOrders {

// The jolt and tilt of the hit.
inline constexpr int buoyancy = 0;
// Puts a spray on the nearest upward-facing vertex (registered after the buoyancy, so it runs
// after it at the same number).
inline constexpr int holes = 0;
// The camera's shake, after the body's own reaction.
inline constexpr int camera = 4;
// Last: the play statistics' hole count does not depend on what the others do with the hit.
inline constexpr int runTally = 1000;

} // namespace TubeDamageOrders

} // namespace Game
