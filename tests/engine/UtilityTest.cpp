// Random numbers, the log sink and the small math helpers.
#include <gtest/gtest.h>

#include <set>

#include "Engine/Log.h"
#include "Engine/Math.h"
#include "Engine/Random.h"

namespace {

using Engine::Random;

// Checks seeded random numbers, the routing of log lines and the math helpers against fixed
// expectations. Generators are local to their test, so their sequences depend on nothing outside
// it. The log sink and the minimum level are set through static calls that outlive a statement or
// block, so the log tests put back what they change before they end.
TEST(RandomSource, SameSeedSameNumbersAndRangesStayInBounds) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 7);
        EXPECT_EQ(x, b.range(0, 7));
        differs |= x != c.range(0, 7);
    }
    EXPECT_TRUE(differs);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int x = a.range(2, 9);
        ASSERT_GE(x, 2);
        ASSERT_LT(x, 9);
        seen.insert(x);
        const float v = a.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
    // The upper bound is exclusive: range(2, 9) can give 2 to 8, seven values. With 2000 draws,
    // missing one of them is practically impossible.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(a.range(5, 5), 5);
    // An empty or reversed range gives the lower bound instead of failing.
    EXPECT_EQ(a.range(5, 1), 5);
    EXPECT_EQ(a.range(-3, -2), -3);

    // Seeding again must drop all state left by the thousands of draws above, so the next number
    // equals a fresh generator's first.
    a.seed(42);
    Random fresh(42);
    EXPECT_EQ(a.next(), fresh.next());
}

TEST(LogSink, CaptureCollectsLinesAndRestoresThePreviousSink) {
    std::vector<std::string> outer;
    Engine::Log::setSink([&](Engine::LogLevel, std::string_view line) { outer.emplace_back(line); });
    {
        Engine::LogCapture capture;
        Engine::Log::info("Game Saved");
        Engine::Log::warning("careful");
        EXPECT_TRUE(capture.contains("Game Saved", Engine::LogLevel::INFO));
        EXPECT_FALSE(capture.contains("Game Saved", Engine::LogLevel::ERROR));
        EXPECT_EQ(capture.lines().size(), 2u);
    }
    Engine::Log::error("after");
    // The two lines logged inside the block went to the capture alone; only the line after its end
    // reaches the outer sink.
    EXPECT_EQ(outer, std::vector<std::string>{"after"});
    // The sink's lambda refers to the local vector, so it has to be removed before that vector is
    // destroyed.
    Engine::Log::resetSink();
}

TEST(LogSink, AMinimumLevelDropsTheLinesBelowIt) {
    Engine::LogCapture capture;
    Engine::Log::setMinimumLevel(Engine::LogLevel::WARNING);
    Engine::Log::info("Game Saved");
    Engine::Log::warning("careful");
    Engine::Log::error("broken");
    // Lowering the level affects later lines only; the dropped one does not come back, which
    // leaves three lines.
    Engine::Log::setMinimumLevel(Engine::LogLevel::INFO);
    Engine::Log::info("again");
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0].text, "careful");
    EXPECT_EQ(capture.lines()[1].text, "broken");
    EXPECT_EQ(capture.lines()[2].text, "again");
}

TEST(MathHelpers, AnglesColoursAndInterpolation) {
    // The direct difference is 270, and going the other way round is shorter: 270 - 360 = -90.
    EXPECT_FLOAT_EQ(Engine::deltaAngle(0.0f, 270.0f), -90.0f);
    EXPECT_FLOAT_EQ(Engine::deltaAngle(-270.0f, -360.0f), -90.0f);
    EXPECT_FLOAT_EQ(Engine::deltaAngle(0.0f, 180.0f), 180.0f);
    // Half a turn comes out as +180 from either side, so -180 is never the expected form.
    EXPECT_FLOAT_EQ(Engine::deltaAngle(0.0f, -180.0f), 180.0f);
    // The bytes are read as red, green, blue: 7F is 127, E3 is 227 and B0 is 176, each divided by
    // 255. Alpha is not in the number and becomes 1.
    const Engine::Color mint = Engine::Color::fromHex(0x7FE3B0);
    EXPECT_NEAR(mint.r, 127.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(mint.g, 227.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(mint.b, 176.0f / 255.0f, 1e-6f);
    EXPECT_EQ(mint.a, 1.0f);
    EXPECT_EQ(Engine::lerp(Engine::Vector3{0, 0, 0}, Engine::Vector3{2, 4, 6}, 0.5f), (Engine::Vector3{1, 2, 3}));
    const Engine::Vector2 turned = Engine::rotate({1.0f, 0.0f}, 90.0f);
    EXPECT_TRUE(Engine::approximately(turned, {0.0f, 1.0f}));
}

}  // namespace
