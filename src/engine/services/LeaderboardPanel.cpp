/*
 * Fills and toggles an in-game score list in answer to a static event of LocalGameServicesClient.
 * OnCreate subscribes Show to it and OnDestroy unsubscribes, so the event refers to this object
 * only between the two. Show writes the labels, then activates the panel and takes the back key;
 * Close gives the key back and hides the panel.
 */
#include "engine/services/LeaderboardPanel.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/services/LocalGameServicesClient.h"
#include "engine/services/UtcClock.h"
#include "engine/ui/ComponentMethods.h"
#include "engine/ui/Text.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(LeaderboardPanel, "LeaderboardPanel");
ENGINE_REGISTER_METHOD(Engine::LeaderboardPanel, "Close", Close);

void LeaderboardPanel::Fields(FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_panel", _panel);
    visitor("_rows", _rows);
    visitor("_title", _title);
    visitor("_boardTitle", _boardTitle);
    visitor("_seriesTitle", _seriesTitle);
}

void LeaderboardPanel::OnCreate() {
    LocalGameServicesClient::onShowLeaderboard.Subscribe<&LeaderboardPanel::Show>(this);
}

void LeaderboardPanel::OnDestroy() {
    BackKey::Release(*this);
    LocalGameServicesClient::onShowLeaderboard.Unsubscribe<&LeaderboardPanel::Show>(this);
}

std::string LeaderboardPanel::RowText(int rank, const LeaderboardEntry& entry) {
    return std::to_string(rank) + ".  " + std::to_string(entry.score) + " m  " + UtcClock::DateText(entry.reportedAt);
}

std::string LeaderboardPanel::SeriesRowText(const LeaderboardEntry& entry) {
    return entry.leaderboardId + "  " + std::to_string(entry.score) + " m";
}

void LeaderboardPanel::Show(std::span<const LeaderboardEntry> entries, bool bestOfEach) {
    // Collected anew on each call, so a change of the rows in the scene is followed. A child
    // without a Text takes no entry.
    _labels.clear();
    if (_rows != nullptr) {
        for (int i = 0; i < _rows->childObjectCount(); ++i) {
            if (Text* label = _rows->GetChildObject(i)->GetComponent<Text>()) {
                _labels.push_back(label);
            }
        }
    }
    // Labels past the entries are written too, or they would keep the text of an earlier, longer
    // list: with 10 labels and 3 entries, labels 3 to 9 become empty. Entries past the last label
    // are not shown.
    for (std::size_t i = 0; i < _labels.size(); ++i) {
        const bool row = i < entries.size();
        _labels[i]->SetText(!row        ? std::string()
                            : bestOfEach ? SeriesRowText(entries[i])
                                         : RowText(static_cast<int>(i) + 1, entries[i]));
    }
    if (_title != nullptr) {
        _title->SetText(bestOfEach ? _seriesTitle : _boardTitle);
    }
    if (_panel != nullptr) {
        _panel->SetActive(true);
        BackKey::Take(*this);
    }
}

bool LeaderboardPanel::shown() const {
    return _panel != nullptr && _panel->activeSelf();
}

void LeaderboardPanel::Close() {
    BackKey::Release(*this);
    if (_panel != nullptr) {
        _panel->SetActive(false);
    }
}

} // namespace Engine
