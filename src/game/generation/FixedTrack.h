#pragma once

#include "engine/core/Script.h"

#include <vector>

namespace Game {

class PlayerCharacterTube;
class WaterTrack;

// A fixed stretch of chute for a scene that does without the endless generator: sections of
// authored pieces, each a chain laid end to end, with a jump across a gap to the next. The first
// section starts at this object's position, facing its forward axis; each later one starts where
// a tube flying off the previous section at its target speed comes back down to its launch
// height (plus `_flightMargin` seconds of flight), facing the world forward axis, as the
// generator lays sections. Pieces come from their pools when the component is created.
class FixedTrack : public Engine::Script {
public:
    struct Section {
        std::vector<WaterTrack*> pieces;

        void Fields(Engine::FieldVisitor& visitor);
    };

    // The first and last piece laid of every section, in order.
    const std::vector<WaterTrack*>& sectionStarts() const { return _sectionStarts; }
    const std::vector<WaterTrack*>& sectionEnds() const { return _sectionEnds; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;

private:
    // Lays one section's pieces from `first`; the last one laid, or null when it has none.
    WaterTrack* Lay(const Section& section, WaterTrack* first);

    PlayerCharacterTube* _tube = nullptr;
    std::vector<Section> _sections;
    float _flightMargin = 0.5f;

    std::vector<WaterTrack*> _sectionStarts;
    std::vector<WaterTrack*> _sectionEnds;
};

} // namespace Game
