// Design data of the house adverts: when they are ready, how long their countdowns run, their sizes and texts.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Platform/HouseAdvertService.h"

namespace Scenes {

/// The "adverts" section of the design data.
struct AdvertsDesign {
    Platform::HouseAdvertService::Settings house;

    /// Reads the "adverts" section of `document`; an absent section or value keeps its default. False
    /// with a one-line reason naming the key for a value of the wrong type or out of its range.
    static bool fromJson(const nlohmann::json& document, AdvertsDesign& out, std::string& error);
};

}  // namespace Scenes
