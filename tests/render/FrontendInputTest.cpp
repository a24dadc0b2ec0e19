// The desktop frontend's input and pacing: mouse and touch as one first finger, the letterbox mapping,
// the command line, and the loop's clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Input.h"
#include "Frontends/Sdl/CommandLine.h"
#include "Session/FrameClock.h"
#include "Session/PointerRouter.h"

namespace {

using Engine::TouchPhase;
using Session::PointerRouter;

std::vector<Engine::Touch> frameTouches(Engine::Input& input) {
    input.beginFrame();
    return input.touches();
}

TEST(PointerRouter, TheMouseIsTheFirstFinger) {
    Engine::Input input;
    PointerRouter router(input);
    router.mouseButton(true, false, {10, 20});
    auto touches = frameTouches(input);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].position, (Engine::Vector2{10, 20}));
    router.mouseMotion(false, {30, 25});
    touches = frameTouches(input);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[0].position, (Engine::Vector2{30, 25}));
    router.mouseButton(false, false, {30, 25});
    touches = frameTouches(input);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(router.anyDown());
    // Motion without the button held is no touch at all.
    router.mouseMotion(false, {50, 50});
    frameTouches(input);
    EXPECT_TRUE(frameTouches(input).empty());
}

TEST(PointerRouter, AFingerWithItsMouseCopyCountsOnce) {
    Engine::Input input;
    PointerRouter router(input);
    // The platform reports a touch and then the same touch again as a synthetic mouse press.
    router.touch(PointerRouter::TouchPhase::DOWN, false, 77, {100, 200});
    router.mouseButton(true, true, {100, 200});
    router.touch(PointerRouter::TouchPhase::MOTION, false, 77, {110, 190});
    router.mouseMotion(true, {110, 190});
    auto touches = frameTouches(input);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    router.touch(PointerRouter::TouchPhase::UP, false, 77, {110, 190});
    router.mouseButton(false, true, {110, 190});
    touches = frameTouches(input);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    // A touch made up from the mouse is dropped the same way.
    router.touch(PointerRouter::TouchPhase::DOWN, true, -1, {5, 5});
    frameTouches(input);
    EXPECT_TRUE(frameTouches(input).empty());
}

TEST(PointerRouter, AMousePressWhileAFingerIsDownIsIgnored) {
    Engine::Input input;
    PointerRouter router(input);
    router.touch(PointerRouter::TouchPhase::DOWN, false, 5, {1, 1});
    router.mouseButton(true, false, {300, 300});
    router.mouseMotion(false, {310, 300});
    auto touches = frameTouches(input);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].position, (Engine::Vector2{1, 1}));
    // A repeated down of the same finger starts nothing new.
    router.touch(PointerRouter::TouchPhase::DOWN, false, 5, {2, 2});
    touches = frameTouches(input);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Stationary);
}

TEST(PointerRouter, CancelTakesEveryFingerAway) {
    Engine::Input input;
    PointerRouter router(input);
    router.mouseButton(true, false, {1, 1});
    frameTouches(input);
    router.cancelAll();
    EXPECT_FALSE(router.anyDown());
    const auto touches = frameTouches(input);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Canceled);
    // The release that follows a lost focus is not a second end.
    router.mouseButton(false, false, {1, 1});
    frameTouches(input);
    EXPECT_TRUE(frameTouches(input).empty());
}

TEST(PointerRouter, WindowPointsBecomeScenePixels) {
    // A high-DPI window (drawable twice the window) letterboxed with the scene 100 pixels from the left.
    const Render::PixelRect scene{100, 0, 600, 800};
    const Engine::Vector2 p = Session::toScenePixels({200, 150}, 400, 400, 800, 800, scene);
    EXPECT_FLOAT_EQ(p.x, 300.0f);
    EXPECT_FLOAT_EQ(p.y, 300.0f);
}

struct CommandCase {
    std::vector<const char*> args;
    bool ok;
    const char* errorPart;  // a piece of the error, or of nothing
};

TEST(CommandLine, FlagsAndTheirMistakes) {
    const CommandCase cases[] = {
        {{}, true, ""},
        {{"--size", "720x1280", "--seed", "42", "--data-dir", "/tmp/a", "--design", "/tmp/d"}, true, ""},
        {{"--screenshot", "out.png", "--scenario", "s.scn"}, true, ""},
        {{"--bogus"}, false, "unknown argument \"--bogus\""},
        {{"--size", "720"}, false, "--size takes"},
        {{"--size", "720x"}, false, "--size takes"},
        {{"--size", "10x10"}, false, "--size takes"},
        {{"--size", "-5x900"}, false, "--size takes"},
        {{"--seed", "abc"}, false, "--seed takes"},
        {{"--seed", "-1"}, false, "--seed takes"},
        {{"--data-dir"}, false, "--data-dir needs a value"},
        {{"--scenario", "s.scn"}, false, "give --screenshot FILE too"},
        {{"--icon", "i.png", "--size", "192", "--maskable"}, true, ""},
        {{"--icon", "i.png", "--size", "192x200"}, false, "an icon is square"},
        {{"--icon", "i.png", "--size", "15"}, false, "--size with --icon takes N"},
        {{"--icon", "i.png", "--size", "16"}, true, ""},
        {{"--icon", "i.png", "--screenshot", "s.png"}, false, "give one of them"},
        {{"--maskable"}, false, "give --icon FILE too"},
        {{"--frame-log", "frames.log", "--size", "720x1280"}, true, ""},
        {{"--frame-log"}, false, "--frame-log needs a value"},
        {{"--frame-log", "f.log", "--screenshot", "s.png"}, false, "times the frames of a window"},
    };
    for (const CommandCase& c : cases) {
        Frontends::Sdl::CommandLine out;
        std::string error;
        const bool ok = Frontends::Sdl::ParseCommandLine(static_cast<int>(c.args.size()), c.args.data(), out, error);
        std::string joined;
        for (const char* a : c.args) joined += std::string(a) + " ";
        EXPECT_EQ(ok, c.ok) << joined << "-> " << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << joined << "-> " << error;
        }
    }
}

TEST(CommandLine, ValuesAndModes) {
    using Frontends::Sdl::CommandLine;
    CommandLine out;
    std::string error;
    const char* play[] = {"--size", "720x1280", "--seed", "42"};
    ASSERT_TRUE(Frontends::Sdl::ParseCommandLine(4, play, out, error));
    EXPECT_EQ(out.mode, CommandLine::Mode::PLAY);
    EXPECT_EQ(out.width, 720);
    EXPECT_EQ(out.height, 1280);
    EXPECT_EQ(out.seed, 42u);
    const char* shot[] = {"--screenshot", "a.png"};
    ASSERT_TRUE(Frontends::Sdl::ParseCommandLine(2, shot, out, error));
    EXPECT_EQ(out.mode, CommandLine::Mode::SCREENSHOT);
    EXPECT_EQ(out.width, 540);
    EXPECT_FALSE(out.seed.has_value());
    const char* icon[] = {"--size", "192", "--icon", "i.png"};
    ASSERT_TRUE(Frontends::Sdl::ParseCommandLine(4, icon, out, error));
    EXPECT_EQ(out.mode, CommandLine::Mode::ICON);
    EXPECT_EQ(out.iconSize, 192);
    EXPECT_FALSE(out.iconMaskable);
    const char* help[] = {"--screenshot", "a.png", "--help"};
    ASSERT_TRUE(Frontends::Sdl::ParseCommandLine(3, help, out, error));
    EXPECT_EQ(out.mode, CommandLine::Mode::HELP);
}

TEST(FrameClock, StepsTheRealTimeAndRestsWhenNothingMoves) {
    using Session::FrameClock;
    FrameClock clock;
    clock.reset(10.0);
    EXPECT_FLOAT_EQ(clock.step(10.016), 0.016f);
    // A stall (the window dragged, the machine asleep) does not throw the game forward.
    EXPECT_FLOAT_EQ(clock.step(15.0), static_cast<float>(FrameClock::kMaxStep));
    EXPECT_FLOAT_EQ(clock.step(14.0), 0.0f);
    clock.reset(20.0);
    EXPECT_NEAR(clock.waitBefore(20.0), 1.0 / FrameClock::kActiveRate, 1e-9);
    // Moving, the frame period holds whatever is due.
    EXPECT_NEAR(clock.waitBefore(20.0, Engine::kNeverDue), 1.0 / FrameClock::kActiveRate, 1e-9);
    for (int i = 0; i < FrameClock::kFramesBeforeIdle - 1; ++i) clock.frameDone(false, false);
    EXPECT_FALSE(clock.isIdle());
    clock.frameDone(false, false);
    EXPECT_TRUE(clock.isIdle());
    // A finger down keeps the full rate even when the picture stands still.
    clock.frameDone(false, true);
    EXPECT_FALSE(clock.isIdle());
    for (int i = 0; i < FrameClock::kFramesBeforeIdle; ++i) clock.frameDone(false, false);
    clock.wake();
    EXPECT_FALSE(clock.isIdle());
}

// At rest the wait lasts until the first thing due: the game's wait (counted from the last frame, never
// shorter than the rest rate's period) or the platform's (a moment of the clock), or for ever.
TEST(FrameClock, RestsUntilTheFirstThingDue) {
    using Session::FrameClock;
    constexpr double never = Engine::kNeverDue;
    struct Case {
        const char* what;
        double gameDue;
        double platformDueAt;
        double wait;  // from 100.05, the last frame having begun at 100.0
        bool forGame;
    } const cases[] = {
        {"nothing due: until an event", never, never, never, false},
        {"a wait of the game", 5.0, never, 4.95, true},
        {"the game due at once moves at the rest rate", 0.0, never, FrameClock::kIdlePeriod - 0.05, false},
        {"a wait shorter than the rest rate's period", 0.02, never, FrameClock::kIdlePeriod - 0.05, true},
        {"the music's feeding first", 5.0, 100.5, 0.45, false},
        {"a platform due in the past waits a frame period", never, 90.0, 1.0 / FrameClock::kActiveRate - 0.05, false},
        {"the game first", 2.0, 103.0, 1.95, true},
    };
    for (const Case& c : cases) {
        FrameClock clock;
        clock.reset(99.9);
        for (int i = 0; i < FrameClock::kFramesBeforeIdle; ++i) clock.frameDone(false, false);
        clock.step(100.0);
        const double wait = clock.waitBefore(100.05, c.gameDue, c.platformDueAt);
        if (c.wait == never) EXPECT_EQ(wait, never) << c.what;
        else EXPECT_NEAR(wait, std::max(0.0, c.wait), 1e-9) << c.what;
        EXPECT_EQ(clock.restEndsForGame(), c.forGame) << c.what;
    }
}

// A rest the loop chose counts in full in the next step (a routine's 5 s wait is over when it wakes),
// and a stall beyond it is cut as any other.
TEST(FrameClock, TheStepAfterARestIsTheWholeRest) {
    using Session::FrameClock;
    FrameClock clock;
    clock.reset(0.0);
    for (int i = 0; i < FrameClock::kFramesBeforeIdle; ++i) clock.frameDone(false, false);
    clock.waitBefore(0.0, 5.0);
    EXPECT_FLOAT_EQ(clock.step(5.001), 5.001f);
    clock.waitBefore(5.001, 2.0);
    EXPECT_FLOAT_EQ(clock.step(60.0), static_cast<float>(2.0 + FrameClock::kMaxStep));
    // With nothing due the loop sleeps until an event: the time until it counts whole.
    clock.waitBefore(60.0);
    EXPECT_FLOAT_EQ(clock.step(660.0), 600.0f);
    // The full rate's steps are cut again.
    clock.wake();
    clock.waitBefore(660.0);
    EXPECT_FLOAT_EQ(clock.step(670.0), static_cast<float>(FrameClock::kMaxStep));
}

}  // namespace
