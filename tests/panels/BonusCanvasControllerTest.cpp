// The exchange button and panel: counts, badges, the rewarded advert, choosing, confirming, preview, loading.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Dice/DiceComponent.h"
#include "Engine/Animations.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Events/Subscriptions.h"
#include "Game/BaseManager.h"
#include "Inp/InputController.h"
#include "PanelFixture.h"
#include "UI/BonusCanvasController.h"
#include "UI/ClickableButton.h"
#include "UI/ScroolBarController.h"

namespace {

using Game::State;
using UI::ClickableBtnType;
using UI::ClickableButton;

// These two tints go into the controller's design and are compared with the icon's tint, so the
// tests do not depend on the colours as such.
const Engine::Color kActive = Engine::Color::white();
const Engine::Color kDim = Engine::Color::white().withAlpha(0.3f);

// Builds by hand the nodes the controller works on and gives it the counts, game state, dice data
// and scripted adverts. The tests raise the channels that buttons, input and loading use, then
// look at the nodes, the counts and the recorded exchanges.
class BonusCanvasControllerTest : public PanelTest::PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        Engine::Node& iconNode = app.createNode("Icon");
        icon = &iconNode.addComponent<Engine::Sprite>(Engine::ShapeKind::Custom, Engine::Vector2{1, 1}, kActive);
        adsBadge = app.createNode("Ads").ref();
        countArea = app.createNode("Count").ref();
        Engine::Node& text = app.createNode("CountText", countArea);
        countText = &text.addComponent<Engine::TextLabel>("?");
        overlay = app.createNode("Overlay").ref();
        panel = app.createNode("Panel").ref();
        Engine::Node& diceParent = app.createNode("Dice", panel);
        for (int v = 1; v <= 6; ++v) {
            Engine::Node& die = app.createNode("Die", diceParent.ref());
            // Each die gets a place of its own, (v, v / 2, 0), so the marker's position tells
            // which die was chosen.
            die.setLocalPosition({static_cast<float>(v), 0.5f * static_cast<float>(v), 0.0f});
            die.addComponent<Dice::DiceComponent>(v);
            dice.push_back(die.ref());
        }
        marker = app.createNode("Marker", diceParent.ref()).ref();
        // Panel, overlay and marker start hidden, so a test that finds them shown knows that
        // something opened them.
        panel->setActive(false);
        overlay->setActive(false);
        marker->setActive(false);

        UI::BonusCanvasController::Design d;
        d._changeIconTr = iconNode.ref();
        d._adsIconTr = adsBadge;
        d._changeCountAreaTr = countArea;
        d._changeCountText = text.ref();
        d._panel = panel;
        d._fluPanel = overlay;
        d._diceParent = diceParent.ref();
        d._activeIconColor = kActive;
        d._deactiveIconColor = kDim;
        d._selectSprite = marker;
        d._changeCount = &changeCount;
        d._adsCount = &adsCount;
        d._gameState = &gameState;
        d._diceData = &diceData;
        d._advertService = &ads;
        controller = &app.createNode("Bonus").addComponent<UI::BonusCanvasController>(d);
        // DiceChanged is static and outlives the fixture, so this entry has to be taken out again
        // in TearDown; otherwise a later raise would write into a destroyed object.
        listening.add(UI::BonusCanvasController::DiceChanged, this,
                      [this](Engine::Vector3 at, int id) { changed.emplace_back(at, id); });
    }
    void TearDown() override {
        // Stops listening before the base is taken down, the reverse of the order in SetUp.
        listening.clear();
        PanelFixture::TearDown();
    }

    // Imitates loading a saved game: a new game's record with the counts and state replaced, sent
    // through the channel that announces loaded data.
    void load(int changes, int adverts, State state = State::PLAY) {
        Save::Data data = Game::BaseManager::NewGameRecord();
        data.changeCount = changes;
        data.adsCount = adverts;
        data.gameState = state;
        Game::BaseManager::DataLoaded.raise(data);
        // Set after the raise, so the test starts from this state whatever the hearers of the load
        // wrote.
        gameState.Stat = state;
    }

    // Raises the click itself, with no pointer or hit test. The node matters for DICE, where it
    // tells which die was clicked.
    void click(ClickableBtnType type, Engine::NodeRef node = {}) { ClickableButton::ButtonClicked.raise(node, type); }
    void press(ClickableBtnType type, Engine::NodeRef node = {}) { ClickableButton::ButtonSelected.raise(node, type); }
    // Takes the die's value, 1 to 6, while the vector counts from 0.
    Engine::NodeRef die(int value) const { return dice[static_cast<size_t>(value - 1)]; }
    // True only with both shown, so a false result does not prove that both are hidden.
    bool panelShown() const { return panel->activeSelf() && overlay->activeSelf(); }

    Engine::Sprite* icon = nullptr;
    Engine::NodeRef adsBadge, countArea, overlay, panel, marker;
    Engine::TextLabel* countText = nullptr;
    std::vector<Engine::NodeRef> dice;
    UI::BonusCanvasController* controller = nullptr;
    // One entry for each confirmed exchange: the position raised and the template index.
    std::vector<std::pair<Engine::Vector3, int>> changed;
    Events::Subscriptions listening;
};

TEST_F(BonusCanvasControllerTest, ButtonStateFollowsCountsAndAdvertReadiness) {
    struct Case {
        int changes, adverts;
        bool ready;
        bool usable, countShown, adsShown;
    };
    const Case cases[] = {
        {2, 1, true, true, true, false},     // exchanges in hand: the count, never the advert
        {0, 1, true, true, false, true},     // the advert offer
        {0, 1, false, false, false, false},  // offer, but no advert ready
        {0, 0, true, false, false, false},   // offer used up
        {-1, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Set before the load, because no frame runs before the checks: the load alone must bring
        // the button up to date.
        ads.setRewardedReady(c.ready);
        load(c.changes, c.adverts);
        SCOPED_TRACE(testing::Message() << c.changes << " exchanges, " << c.adverts << " adverts, ready " << c.ready);
        EXPECT_EQ(controller->IsChangeButtonActive(), c.usable);
        EXPECT_EQ(icon->tint(), c.usable ? kActive : kDim);
        EXPECT_EQ(countArea->activeSelf(), c.countShown);
        EXPECT_EQ(adsBadge->activeSelf(), c.adsShown);
        // The text follows the count even while its area is hidden, and -1 appears as it is.
        EXPECT_EQ(countText->text(), std::to_string(c.changes));
    }
}

TEST_F(BonusCanvasControllerTest, NewGameAdvertExchangeOpensThePanel) {
    ads.setRewardedReady(true);
    load(0, 1);
    click(ClickableBtnType::CHANGE);
    // The click alone earns nothing. It starts the advert, and the panel waits for the reward.
    ASSERT_EQ(ads.showing(), Platform::ScriptedAdvertService::Showing::REWARDED);
    EXPECT_FALSE(panelShown());
    ads.setRewardedReady(true);  // another one loaded meanwhile: the offer is still spent
    ASSERT_TRUE(ads.completeRewarded());
    // The reward turns the offer into an exchange: 0 and 1 become 1 and 0. Opening the panel does
    // not spend it; confirming a choice does.
    EXPECT_EQ(changeCount.Value(), 1);
    EXPECT_EQ(adsCount.Value(), 0);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(gameState.Stat, State::CHANGE);
    EXPECT_TRUE(countArea->activeSelf());
    EXPECT_FALSE(adsBadge->activeSelf());
}

TEST_F(BonusCanvasControllerTest, SkippedAdvertKeepsTheOffer) {
    ads.setRewardedReady(true);
    load(0, 1);
    click(ClickableBtnType::CHANGE);
    ASSERT_TRUE(ads.skipRewarded());
    EXPECT_EQ(changeCount.Value(), 0);
    EXPECT_EQ(adsCount.Value(), 1);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(gameState.Stat, State::PLAY);

    // The skipped advert is used up: a release over the button now shows nothing, so it must not pause
    // the music (nothing would resume it); the button dims until the next advert is ready.
    audio.clearCalls();
    click(ClickableBtnType::CHANGE);
    EXPECT_EQ(ads.showing(), Platform::ScriptedAdvertService::Showing::NONE);
    for (const Platform::AudioCall& call : audio.calls())
        EXPECT_NE(call.kind, Platform::AudioCall::Kind::PAUSE_PLAYLIST) << "the music was paused for no advert";
    EXPECT_FALSE(controller->IsChangeButtonActive());
    EXPECT_FALSE(adsBadge->activeSelf());
    ads.setRewardedReady(true);
    frames(1);
    EXPECT_TRUE(adsBadge->activeSelf());
    click(ClickableBtnType::CHANGE);
    EXPECT_EQ(ads.showing(), Platform::ScriptedAdvertService::Showing::REWARDED);
}

TEST_F(BonusCanvasControllerTest, BecomesUsableInTheFirstFrameWithAnAdvert) {
    load(0, 1);
    frames(3);
    EXPECT_FALSE(controller->IsChangeButtonActive());
    EXPECT_FALSE(adsBadge->activeSelf());
    ads.setRewardedReady(true);
    // One frame must be enough, so the controller has to look for a ready advert in each frame and
    // not wait for a click or a load.
    frames(1);
    EXPECT_TRUE(controller->IsChangeButtonActive());
    EXPECT_TRUE(adsBadge->activeSelf());
    EXPECT_EQ(icon->tint(), kActive);
}

TEST_F(BonusCanvasControllerTest, ChoosingAndConfirmingRaisesTheTemplateIndex) {
    load(2, 1);
    click(ClickableBtnType::CHANGE);
    ASSERT_EQ(gameState.Stat, State::CHANGE);
    // Called to drop the sounds of opening the panel, as sounds() returns what was played since
    // its last call.
    sounds();

    click(ClickableBtnType::DICE, die(3));
    click(ClickableBtnType::DICE, die(3));
    EXPECT_EQ(sounds(), std::vector<std::string>{"ClickOpen"});  // the same die twice: one sound
    EXPECT_TRUE(marker->activeSelf());
    // The marker takes the die's x and y, but its z is -1 where the die has 0.
    EXPECT_EQ(marker->localPosition(), (Engine::Vector3{3.0f, 1.5f, -1.0f}));
    click(ClickableBtnType::DICE, die(5));
    EXPECT_EQ(marker->localPosition(), (Engine::Vector3{5.0f, 2.5f, -1.0f}));
    // Back to die 3, so the last choice has to count: a leftover 5 would raise index 4.
    click(ClickableBtnType::DICE, die(3));
    sounds();

    click(ClickableBtnType::GOTIT);
    ASSERT_EQ(changed.size(), 1u);
    // Template indexes count from 0, so the die of value 3 gives 2.
    EXPECT_EQ(changed[0].second, 2);
    EXPECT_EQ(changed[0].first, marker->position());
    EXPECT_EQ(changeCount.Value(), 1);
    EXPECT_EQ(countText->text(), "1");
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(gameState.Stat, State::PLAY);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"ClickClose", "ChangeDice"}));

    // Opening again starts with nothing chosen.
    click(ClickableBtnType::CHANGE);
    // One of the two exchanges is left, so the panel can open. Had the choice of die 3 survived
    // the closing, this confirm would raise a second change.
    click(ClickableBtnType::GOTIT);
    EXPECT_EQ(changed.size(), 1u);
    EXPECT_TRUE(panelShown());
}

// The marker's "Anim" starts when it appears, is not replayed when it moves to another die, and is
// stopped without completing when the panel closes.
TEST_F(BonusCanvasControllerTest, MarkerAnimationStartsOnceAndStopsUncompletedOnClose) {
    int starts = 0, completions = 0;
    marker->addComponent<Engine::Animations>().define("Anim", [&](Engine::Node& n) {
        ++starts;
        // The tween is long beside the few frames run here, so it is still under way when the
        // panel closes. A completion could then come only from the way it is stopped.
        return Engine::Tween::scale(n.ref(), 2.0f, 10.0f).onComplete([&] { ++completions; });
    });
    load(1, 0);
    click(ClickableBtnType::CHANGE);
    click(ClickableBtnType::DICE, die(2));
    frames(6);
    click(ClickableBtnType::DICE, die(6));
    EXPECT_EQ(starts, 1);
    click(ClickableBtnType::CLOSE);
    frames(1);
    EXPECT_FALSE(marker->getComponent<Engine::Animations>()->isPlaying("Anim"));
    EXPECT_EQ(completions, 0);
    // Stopping must leave the scale short of its target and not jump to the end value.
    EXPECT_LT(marker->localScale().x, 2.0f);
}

TEST_F(BonusCanvasControllerTest, CloseAndEmptyConfirmSpendNothing) {
    load(1, 0);
    click(ClickableBtnType::CHANGE);
    click(ClickableBtnType::GOTIT);
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(changed.empty());
    click(ClickableBtnType::CLOSE);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(gameState.Stat, State::PLAY);
    // The exchange is counted off when a chosen die is confirmed, so opening, an empty confirm and
    // closing leave it in hand.
    EXPECT_EQ(changeCount.Value(), 1);
}

TEST_F(BonusCanvasControllerTest, PreviewHidesUntilThePointerIsReleased) {
    load(1, 0);
    click(ClickableBtnType::CHANGE);
    Inp::InputController::OnDrop.raise();  // a release before any preview changes nothing
    EXPECT_TRUE(panelShown());
    press(ClickableBtnType::PREVIEW);
    // Both nodes are checked one by one, since panelShown() is already false with one of them
    // hidden.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(overlay->activeSelf());
    Inp::InputController::OnDrop.raise();
    EXPECT_TRUE(panelShown());
    // The state stays CHANGE during the preview, so looking at the board does not return the game
    // to play.
    EXPECT_EQ(gameState.Stat, State::CHANGE);
}

TEST_F(BonusCanvasControllerTest, FilledBarDuringThePanelRaisesTheShownCount) {
    load(1, 0);
    click(ClickableBtnType::CHANGE);
    UI::ScroolBarController::ScroolBarFilled.raise();
    // The filled bar earns an exchange, 1 + 1 = 2, and the label must follow while the panel stays
    // open.
    EXPECT_EQ(changeCount.Value(), 2);
    EXPECT_EQ(countText->text(), "2");
    EXPECT_TRUE(panelShown());
}

TEST_F(BonusCanvasControllerTest, GameSavedWithThePanelOpenReopensIt) {
    // No click follows: the loaded state alone has to open the panel.
    load(3, 0, State::CHANGE);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(gameState.Stat, State::CHANGE);
    // 0 means that no die is chosen; the values of the dice start at 1.
    EXPECT_EQ(controller->SelectedDiceId(), 0);
}

TEST_F(BonusCanvasControllerTest, ExchangeButtonActsOnlyInPlay) {
    ads.setRewardedReady(true);
    for (State state : {State::PAUSE, State::GAMEOVER, State::CHANGE}) {
        // Loaded as PLAY and changed afterwards, because loading CHANGE would open the panel by
        // itself and hide what the click does.
        load(1, 1);
        gameState.Stat = state;
        click(ClickableBtnType::CHANGE);
        EXPECT_FALSE(panelShown()) << Game::StateName(state);
        EXPECT_EQ(gameState.Stat, state);
    }
    // With no exchange in hand the click would lead to the advert instead, and that way must be
    // closed outside PLAY as well.
    load(0, 1);
    gameState.Stat = State::PAUSE;
    click(ClickableBtnType::CHANGE);
    EXPECT_EQ(ads.showing(), Platform::ScriptedAdvertService::Showing::NONE);
}

TEST_F(BonusCanvasControllerTest, NoExchangeWhileTheTurnIsStillResolving) {
    load(1, 1);
    // The dropped group's merges run: no group rests at the spawn point.
    diceData.SetDiceStat(Dice::DiceState::EMPTY);
    // An exchange is in hand and the state is PLAY, so the dice data alone must make the
    // controller refuse the click.
    diceData.SetCurrentDiceGroup({});
    click(ClickableBtnType::CHANGE);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(gameState.Stat, State::PLAY);

    // A panel opened while the group still settles (after a load) holds the choice until it rests.
    diceData.SetCurrentDiceGroup(group);
    load(1, 1, State::CHANGE);
    click(ClickableBtnType::DICE, die(4));
    click(ClickableBtnType::GOTIT);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(changeCount.Value(), 1);
    EXPECT_TRUE(panelShown());
    // Die 4 is not clicked again: the refused confirm kept the choice, so the next one raises
    // index 4 - 1 = 3 and spends the exchange.
    diceData.SetDiceStat(Dice::DiceState::IDLE);
    click(ClickableBtnType::GOTIT);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].second, 3);
    EXPECT_EQ(changeCount.Value(), 0);
}

TEST_F(BonusCanvasControllerTest, AdvertEndingAfterTheGameMovedOnKeepsTheExchangeOnTheButton) {
    ads.setRewardedReady(true);
    load(0, 1);
    click(ClickableBtnType::CHANGE);
    // The click was accepted in PLAY; the state changes while the advert is still showing.
    gameState.Stat = State::GAMEOVER;
    ASSERT_TRUE(ads.completeRewarded());
    // The reward is credited whatever the state. Opening the panel depends on the state at the
    // advert's end, so here the exchange waits on the button.
    EXPECT_EQ(changeCount.Value(), 1);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(gameState.Stat, State::GAMEOVER);
}

}  // namespace
