// The game in a window as every windowed frontend drives it: window points to the game's fingers, the
// advert card first, pause, the camera fit rule on a resize, and frames drawn only when they change.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Frontends/Sdl/GlWindow.h"
#include "Platform/LinkOpener.h"
#include "Platform/MemoryKeyValueStore.h"
#include "Session/DesignData.h"
#include "Session/WindowedGame.h"
#include "tests/save/TempFolder.h"

namespace {

using Engine::TouchPhase;
using Session::PointerEvent;
using Session::WindowSize;

// A window whose drawable has twice its points (high DPI) and is wider than the portrait range, so the
// scene is letterboxed: 1000 x 1000 pixels hold a 750 x 1000 scene 125 pixels from the left.
constexpr WindowSize kWideHighDpi{500, 500, 1000, 1000};

class WindowedGameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    void TearDown() override {
        game.reset();
        window.close();
    }

    // A game on its first scene after the loading one, in a window of `size`; rewarded adverts are ready
    // at once, so that a test can put a card up.
    void open(const WindowSize& size) {
        std::string error;
        ASSERT_TRUE(window.open("test", size.pixelWidth, size.pixelHeight, false, error)) << error;
        game = std::make_unique<Session::WindowedGame>([this] { return now; }, [this] { ++presented; });
        ASSERT_TRUE(game->renderer().initGl(Frontends::Sdl::GlWindow::loader(), error)) << error;
        Session::DesignSource source;
        source.overrides = {{"adverts", {{"rewarded", {{"firstDelay", 0}}}}}};
        Scenes::GameDesign design;
        ASSERT_TRUE(Session::ReadGameDesign(source, design, error)) << error;
        baseSize = design.layout.orthographicSize;
        auto store = std::make_unique<Platform::MemoryKeyValueStore>();
        store->setBool("FirstMode", false);
        Session::FrontendParts parts;
        parts.store = std::move(store);
        parts.links = &links;
        parts.clipboard = [](std::string_view) { return true; };
        parts.clock = [] { return 1767225600LL; };
        game->open(std::move(design), std::move(parts));
        game->start(1, size);
        game->runFirstFrames();
        game->beginFrames(now);
    }

    // The touches the game reads in its next step.
    std::vector<Engine::Touch> step() {
        game->session().step(1.0f / 60.0f);
        return game->app().input().touches();
    }

    static PointerEvent mouse(PointerEvent::Phase phase, Engine::Vector2 at, bool synthetic = false) {
        PointerEvent e;
        e.device = PointerEvent::Device::MOUSE;
        e.phase = phase;
        e.at = at;
        e.synthetic = synthetic;
        return e;
    }

    Frontends::Sdl::GlWindow window;
    Platform::RecordingLinkOpener links;
    std::unique_ptr<Session::WindowedGame> game;
    double now = 100.0;
    int presented = 0;
    float baseSize = 0.0f;
};

TEST_F(WindowedGameTest, WindowPointsReachTheGameAsScenePixels) {
    open(kWideHighDpi);
    game->pointer(mouse(PointerEvent::Phase::DOWN, {250, 100}));
    std::vector<Engine::Touch> touches = step();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].position, (Engine::Vector2{375, 200}));

    // A touch screen's finger goes the same way; a platform's copy of it goes nowhere.
    game->pointer(mouse(PointerEvent::Phase::UP, {250, 100}));
    step();
    PointerEvent finger;
    finger.device = PointerEvent::Device::TOUCH;
    finger.finger = 7;
    finger.at = {100, 400};
    game->pointer(finger);
    game->pointer(mouse(PointerEvent::Phase::DOWN, {100, 400}, true));
    touches = step();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].position, (Engine::Vector2{75, 800}));
}

TEST_F(WindowedGameTest, TheMouseLeavingTheWindowEndsItsPressWhereItWasLastSeen) {
    open(kWideHighDpi);
    game->pointer(mouse(PointerEvent::Phase::DOWN, {250, 100}));
    game->pointer(mouse(PointerEvent::Phase::MOTION, {260, 120}));
    step();
    // The browser reports the leaving at a point outside the canvas.
    game->pointer(mouse(PointerEvent::Phase::LEFT_WINDOW, {-40, 900}));
    const std::vector<Engine::Touch> touches = step();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[0].position, (Engine::Vector2{395, 240}));
}

TEST_F(WindowedGameTest, AnAdvertCardTakesThePressesAndTheBackKeyFirst) {
    open({540, 960, 540, 960});
    game->pointer(mouse(PointerEvent::Phase::DOWN, {270, 800}));
    step();
    game->adverts().service().showRewarded();
    ASSERT_TRUE(game->adverts().holdsInput());
    // The frame that first shows the card takes the game's finger away.
    game->frame(now += 0.016);
    EXPECT_EQ(step().at(0).phase, TouchPhase::Canceled);

    game->pointer(mouse(PointerEvent::Phase::UP, {270, 800}));
    game->pointer(mouse(PointerEvent::Phase::DOWN, {270, 500}));
    game->pointer(mouse(PointerEvent::Phase::MOTION, {280, 500}));
    EXPECT_TRUE(step().empty());
    // The rewarded card closes at any time: the back key is the card's, not the game's.
    EXPECT_TRUE(game->key({Session::KeyEvent::Key::BACK, false}));
    EXPECT_FALSE(game->adverts().holdsInput());
    step();
    EXPECT_FALSE(game->app().input().backKeyDown());

    // With no card up the back key is the game's, once for a key held down.
    EXPECT_TRUE(game->key({Session::KeyEvent::Key::BACK, false}));
    step();
    EXPECT_TRUE(game->app().input().backKeyDown());
    EXPECT_TRUE(game->key({Session::KeyEvent::Key::BACK, true}));
    step();
    EXPECT_FALSE(game->app().input().backKeyDown());
}

TEST_F(WindowedGameTest, PausedTheGameHasNoFramesNorInputAndResumedItRedrawsAll) {
    open({540, 960, 540, 960});
    game->pointer(mouse(PointerEvent::Phase::DOWN, {270, 800}));
    step();
    game->pause(true);
    EXPECT_EQ(step().at(0).phase, TouchPhase::Canceled);
    game->pointer(mouse(PointerEvent::Phase::DOWN, {270, 800}));
    game->backKey();
    EXPECT_TRUE(step().empty());
    EXPECT_FALSE(game->app().input().backKeyDown());
    const long long frames = game->frames();
    EXPECT_FALSE(game->frame(now += 1.0));
    EXPECT_EQ(game->frames(), frames);
    EXPECT_EQ(game->nextWake(now).seconds, Engine::kNeverDue);

    game->pause(false);
    EXPECT_TRUE(game->frame(now += 0.016));
    EXPECT_TRUE(game->nextWake(now).fullRate);
}

// A picture drawn is presented and logged once; one that did not change is neither, and a game that
// stands still comes to rest.
TEST_F(WindowedGameTest, OnlyAChangedPictureIsDrawnPresentedAndLogged) {
    SaveTest::TempFolder folder;
    const std::string log = (folder.path() / "frames.log").string();
    open({540, 960, 540, 960});
    std::string error;
    ASSERT_TRUE(game->openFrameLog(log, error)) << error;
    int frames = 0;
    while (game->nextWake(now).fullRate && frames < 600) {
        game->frame(now += 1.0 / 60.0);
        ++frames;
    }
    ASSERT_LT(frames, 600) << "the picture never came to rest";
    EXPECT_GT(game->draws(), 0);
    EXPECT_LT(game->draws(), game->frames());
    EXPECT_EQ(presented, game->draws());
    game.reset();
    std::vector<std::string> lines;
    std::istringstream in(SaveTest::readFile(log));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(static_cast<long long>(lines.size()), presented);
    EXPECT_NE(lines.at(0).find("frame_px=518400"), std::string::npos) << lines.at(0);
}

// The scenes apply the camera fit rule as they start; a window that takes the same shape later must
// see the same.
TEST_F(WindowedGameTest, AResizedWindowSeesWhatAGameStartedAtItsSizeSees) {
    struct Case {
        WindowSize size;
        bool narrow;
    };
    const Case cases[] = {
        {{540, 960, 540, 960}, false},
        {{510, 1000, 510, 1000}, false},
        {{500, 1000, 500, 1000}, true},
        // Narrower than the portrait range: letterboxed to its narrowest scene.
        {{300, 1000, 300, 1000}, true},
    };
    for (const Case& c : cases) {
        open(c.size);
        const float started = game->app().camera().orthographicSize();
        game->resize({720, 960, 720, 960});
        EXPECT_FLOAT_EQ(game->app().camera().orthographicSize(), baseSize);
        game->resize(c.size);
        EXPECT_FLOAT_EQ(game->app().camera().orthographicSize(), started) << c.size.width << "x" << c.size.height;
        EXPECT_EQ(started > baseSize, c.narrow) << c.size.width << "x" << c.size.height;
        TearDown();
    }
}

}  // namespace
