/*
 * Checks the sign-in button, the items shown or hidden by sign-in state, and the local leaderboard
 * panel, all on objects built in code. A click goes through the button to the sign-in component
 * and on to the client, whose answer arrives at the next step and then changes the label and
 * items. Objects are made after a launch, because they take their first look from the sign-in
 * state they find there.
 */
#include "game/results/GameServicesFixture.h"
#include "support/SetField.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/LeaderboardPanel.h"
#include "engine/services/LocalGameServicesClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/results/GameLeaderboards.h"
#include "game/results/GooglePlaySignInButton.h"
#include "game/results/GooglePlaySignInItem.h"

#include <gtest/gtest.h>

namespace {

using Engine::ScriptedGameServicesClient;
using Testing::GameServicesFixture;

// Builds the small pieces of screen these tests need. A launch must be running before any of the
// helpers is called.
class GooglePlaySignInTest : public ::testing::Test {
protected:
    // A sign-in button as content builds one: a label, the component, and a Button whose click
    // calls the component's OnClick.
    Engine::Button* MakeSignInButton() {
        Engine::SceneObject* object = Engine::SceneObject::Create("SignIn");
        // Kept inactive while it is put together and switched on last, so the component has its
        // label and the button its call by the time the object becomes active.
        object->SetActive(false);
        label = object->AddComponent<Engine::Text>();
        auto* signIn = object->AddComponent<Game::GooglePlaySignInButton>();
        EXPECT_TRUE(Testing::SetField(*signIn, "_text", label));
        auto* button = object->AddComponent<Engine::Button>();
        // The call is bound by name on the object, so renaming OnClick in the component would
        // break it without a compile error.
        button->AddCall(object, "OnClick");
        object->SetActive(true);
        return button;
    }

    // The object may already be hidden on return: made while signed out, an item meant for the
    // signed-in state is inactive at once.
    Engine::SceneObject* MakeItem(const char* name, bool activeWhenSignedIn) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->SetActive(false);
        auto* item = object->AddComponent<Game::GooglePlaySignInItem>();
        EXPECT_TRUE(Testing::SetField(*item, "_activeWhenSignedIn", activeWhenSignedIn));
        object->SetActive(true);
        return object;
    }

    // Calls the button's handler directly, so no pointer position or hit test is involved.
    static void Click(Engine::Button& button) { button.OnClick(Engine::PointerEventData{}); }

    GameServicesFixture services;
    // The label of the button made last; making another button replaces it.
    Engine::Text* label = nullptr;
};

TEST_F(GooglePlaySignInTest, SigningInFromTheButtonUpdatesTheLabelAndItemsAndOpensTheLeaderboard) {
    services.Launch();
    // Made while signed out, so all three show their signed-out look before the first click.
    Engine::Button* button = MakeSignInButton();
    Engine::SceneObject* shownSignedIn = MakeItem("Leaderboard", true);
    Engine::SceneObject* shownSignedOut = MakeItem("Invite", false);
    EXPECT_EQ(label->text(), "SIGN IN");
    EXPECT_FALSE(shownSignedIn->activeSelf());
    EXPECT_TRUE(shownSignedOut->activeSelf());

    Click(*button);
    EXPECT_EQ(label->text(), "SIGN IN"); // the answer comes between frames
    services.Step();
    EXPECT_EQ(label->text(), "SIGN OUT");
    EXPECT_TRUE(shownSignedIn->activeSelf()); // a hidden item shows itself again
    EXPECT_FALSE(shownSignedOut->activeSelf());
    EXPECT_EQ(services.client->leaderboardShows, 1);

    // Signing out needs no answer from the client, so the label and items change within the click,
    // without a step.
    Click(*button);
    EXPECT_EQ(label->text(), "SIGN IN");
    EXPECT_FALSE(shownSignedIn->activeSelf());
    EXPECT_TRUE(shownSignedOut->activeSelf());
    EXPECT_EQ(services.client->signOuts, 1);
}

TEST_F(GooglePlaySignInTest, AButtonMadeWhileSignedInSaysSignOutAndAFailedSignInChangesNothing) {
    // The client starts signed in, so the button has to read the state when it is made: no change
    // is raised later to tell it.
    services.Launch([](ScriptedGameServicesClient& client) { client.authenticated = true; });
    MakeSignInButton();
    EXPECT_EQ(label->text(), "SIGN OUT");

    // A new launch with a client that refuses. The new button has its own label, so the earlier
    // SIGN OUT text plays no part in the checks below.
    services.Launch([](ScriptedGameServicesClient& client) { client.authenticateSucceeds = false; });
    Engine::Button* button = MakeSignInButton();
    Click(*button);
    services.Step();
    EXPECT_EQ(label->text(), "SIGN IN");
    EXPECT_EQ(services.client->leaderboardShows, 0);
}

TEST_F(GooglePlaySignInTest, TheLocalLeaderboardShowsTheTopTenWithDatesAcrossALaunch) {
    services.LaunchWithLocalClient();
    // Twelve runs, more than the ten the board shows. The best is 300 from the third run on, which
    // makes ten scores of 300 and two of 120, so the 120s drop off the board.
    for (int distance : {120, 45, 300, 12, 88, 300, 7, 150, 64, 230, 19, 95}) {
        services.FinishRun(distance);
    }
    // The second launch has finished no runs, so every row it shows was stored by the first.
    services.LaunchWithLocalClient();

    Engine::SceneObject* screen = Engine::SceneObject::Create("LeaderboardScreen");
    Engine::SceneObject* panel = Engine::SceneObject::Create("Panel");
    // Hidden at first, so finding it active later proves that the leaderboard opened it.
    panel->SetActive(false);
    Engine::SceneObject* list = Engine::SceneObject::Create("Rows");
    list->transform()->SetParent(panel->transform());
    std::vector<Engine::Text*> rows;
    // One row more than the board fills, to show that the eleventh stays empty.
    for (int i = 0; i < 11; ++i) {
        Engine::SceneObject* row = Engine::SceneObject::Create("Row");
        row->transform()->SetParent(list->transform());
        rows.push_back(row->AddComponent<Engine::Text>());
    }
    // The screen is inactive while its fields are set, for the same reason as the button above.
    screen->SetActive(false);
    auto* leaderboard = screen->AddComponent<Engine::LeaderboardPanel>();
    EXPECT_TRUE(Testing::SetField(*leaderboard, "_panel", panel));
    EXPECT_TRUE(Testing::SetField(*leaderboard, "_rows", list));
    screen->SetActive(true);

    Game::GameLeaderboards::ShowLeaderboard(); // signs the local profile in first
    // The board opens only after the sign-in has been answered, which happens in this frame.
    services.Step();
    EXPECT_TRUE(panel->activeSelf());
    // Every run reports the best so far: 120, 120, 300 and then 300 for every later run.
    EXPECT_EQ(rows[0]->text().substr(0, 10), "1.  300 m ");
    EXPECT_EQ(rows[9]->text().substr(0, 11), "10.  300 m ");
    // The date depends on the day of the run, so only the length of the row is compared.
    EXPECT_EQ(rows[0]->text().size(), std::string("1.  300 m  2026-12-23").size());
    EXPECT_EQ(rows[10]->text(), "");
    leaderboard->Close();
    EXPECT_FALSE(panel->activeSelf());
}

} // namespace
