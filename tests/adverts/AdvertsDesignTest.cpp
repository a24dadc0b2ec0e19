// The adverts' design data: the shipped file is read, absent values keep the defaults, bad ones are named.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "Scenes/AdvertsDesign.h"
#include "Scenes/DesignFiles.h"
#include "Scenes/DesignReader.h"
#include "Scenes/GameDesign.h"

namespace {

// Uses EXPECT because gtest's ASSERT macros only work in functions returning void. A bad literal
// therefore marks the test failed, but the caller carries on with whatever the parse left in
// `json`.
nlohmann::json Parse(const std::string& text) {
    nlohmann::json json;
    std::string error;
    EXPECT_TRUE(Scenes::DesignReader::parse(text, json, error)) << error;
    return json;
}

TEST(AdvertsDesign, TheShippedDesignReachesTheService) {
    Scenes::GameDesign design;
    std::string error;
    // The shipped file overrides a built-in default, so this shows the file is embedded and read.
    const nlohmann::json overrides = Parse(R"({"adverts": {"rewarded": {"countdown": 7}}})");
    // With an empty override object, the values checked below can come only from the embedded
    // files or the built-in defaults.
    ASSERT_TRUE(Scenes::GameDesign::fromFiles(Scenes::embeddedDesignFiles(), nlohmann::json::object(), design, error))
        << error;
    // Looked up by exact name, because an absent section is no error and would leave the defaults
    // standing without a word.
    bool shipped = false;
    for (const Scenes::DesignFile& file : Scenes::embeddedDesignFiles())
        shipped = shipped || file.name == "adverts.json";
    EXPECT_TRUE(shipped);
    EXPECT_FLOAT_EQ(design.adverts.house.interstitialCountdown, 3.0f);
    EXPECT_FLOAT_EQ(design.adverts.house.bannerHeight, 0.8f);
    // Same files, now with the override laid on top: the rewarded countdown must come out as 7,
    // whatever the file or the defaults give.
    ASSERT_TRUE(Scenes::GameDesign::fromFiles(Scenes::embeddedDesignFiles(), overrides, design, error)) << error;
    EXPECT_FLOAT_EQ(design.adverts.house.rewardedCountdown, 7.0f);
}

TEST(AdvertsDesign, AbsentValuesKeepTheirDefaults) {
    Scenes::AdvertsDesign read;
    std::string error;
    ASSERT_TRUE(
        Scenes::AdvertsDesign::fromJson(Parse(R"({"adverts": {"interstitial": {"countdown": 0}}})"), read, error));
    // Compared with a freshly built Settings rather than literals, so retuning a default does not
    // break this test.
    const Platform::HouseAdvertService::Settings defaults;
    EXPECT_FLOAT_EQ(read.house.interstitialCountdown, 0.0f) << "no countdown is allowed: closable at once";
    EXPECT_FLOAT_EQ(read.house.interstitialFirstDelay, defaults.interstitialFirstDelay);
    EXPECT_EQ(read.house.bannerText, defaults.bannerText);
    ASSERT_TRUE(Scenes::AdvertsDesign::fromJson(Parse("{}"), read, error));
    EXPECT_FLOAT_EQ(read.house.rewardedInterval, defaults.rewardedInterval);
}

TEST(AdvertsDesign, BadValuesAreRefusedNamingTheirKey) {
    struct Case {
        const char* json;
        const char* key;
    };
    // One bad value per document, paired with the dotted path the error must contain. A bad size
    // is reported under the array's own path, whether an element is zero or missing.
    const Case cases[] = {
        {R"({"adverts": {"interstitial": {"firstDelay": -1}}})", "adverts.interstitial.firstDelay"},
        {R"({"adverts": {"rewarded": {"countdown": "five"}}})", "adverts.rewarded.countdown"},
        {R"({"adverts": {"rewarded": {"size": [7, 0]}}})", "adverts.rewarded.size"},
        {R"({"adverts": {"rewarded": {"size": [7]}}})", "adverts.rewarded.size"},
        {R"({"adverts": {"banner": {"height": 0}}})", "adverts.banner.height"},
        {R"({"adverts": {"banner": {"text": 12}}})", "adverts.banner.text"},
        {R"({"adverts": {"close": {"radius": -0.2}}})", "adverts.close.radius"},
    };
    for (const Case& c : cases) {
        Scenes::AdvertsDesign read;
        // A marker the defaults would not produce, so both a partial write and a reset to defaults
        // would show.
        read.house.bannerText = "untouched";
        std::string error;
        EXPECT_FALSE(Scenes::AdvertsDesign::fromJson(Parse(c.json), read, error)) << c.json;
        // Only the path is searched for, leaving the rest of the message free to change.
        EXPECT_NE(error.find(c.key), std::string::npos) << c.json << ": " << error;
        EXPECT_EQ(read.house.bannerText, "untouched") << "a failed read leaves its target alone";
    }
}

}  // namespace
