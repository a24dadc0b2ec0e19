// Reading the numbers of the simulator's input (scenario arguments and command-line counts), all in one place.
#pragma once

#include <string>
#include <string_view>

namespace Sim {

/// The longest stretch of game time one command may play ("wait", the time-out of "until"): about a
/// day, far beyond any scenario, and few enough frames to count in an int.
constexpr double kLongestSeconds = 100'000;

/// A whole number written in full (a sign allowed), as a scenario argument.
bool ParseInt(const std::string& text, long long& out);
/// A whole number that also fits an int.
bool ParseInt32(const std::string& text, int& out);
/// A finite number written in full ("1.5", "-2", "1e3").
bool ParseNumber(const std::string& text, double& out);
/// A finite number that also fits a float (a world position).
bool ParseFloat(const std::string& text, float& out);
/// A count on the command line: decimal digits only, at most 10^12, and at least `min`.
bool ParseCount(std::string_view text, long long min, long long& out);

}  // namespace Sim
