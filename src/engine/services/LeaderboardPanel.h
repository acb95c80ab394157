#pragma once

#include "engine/core/BackKey.h"
#include "engine/core/Script.h"
#include "engine/services/LeaderboardEntry.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;
class Text;

// The desktop's leaderboard screen, opened over the game when the local game-services client
// shows the leaderboard: `_panel` is shown and the labels under `_rows` (its children's Text
// components, top to bottom) get the best scores with their dates ("1.  412 m  2026-12-23"),
// best first; rows without a score are left empty. The best of each board of a series shows
// one row a board, its name and score ("2026-12-23  412 m"), under `_seriesTitle` in `_title`. Close (for a button, or the back key while
// the panel is shown) hides the panel. It sits on an object that stays active; the panel it
// shows may start hidden.
class LeaderboardPanel : public Script, public BackKeyTaker {
public:
    void Show(std::span<const LeaderboardEntry> entries, bool bestOfEach = false);
    void Close();
    bool shown() const;
    void OnBackKey() override { Close(); }

    // The text of one row.
    static std::string RowText(int rank, const LeaderboardEntry& entry);
    static std::string SeriesRowText(const LeaderboardEntry& entry);

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    SceneObject* _panel = nullptr;
    SceneObject* _rows = nullptr;
    Text* _title = nullptr;
    std::string _boardTitle = "LEADERBOARD";
    std::string _seriesTitle = "BEST OF EACH";
    std::vector<Text*> _labels;
};

} // namespace Engine
