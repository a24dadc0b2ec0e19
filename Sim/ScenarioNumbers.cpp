// Reading the numbers of the simulator's input (scenario arguments and command-line counts), all in one place.
#include "Sim/ScenarioNumbers.h"

#include <climits>
#include <cmath>

namespace Sim {

bool ParseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        out = std::stoll(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size();
}

bool ParseInt32(const std::string& text, int& out) {
    long long value = 0;
    if (!ParseInt(text, value) || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        out = std::stod(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size() && std::isfinite(out);
}

bool ParseFloat(const std::string& text, float& out) {
    double checked = 0;
    if (!ParseNumber(text, checked)) return false;
    // Read as a float in its own right (not a rounded double), refusing what a float cannot hold.
    try {
        out = std::stof(text);
    } catch (...) {
        return false;
    }
    return true;
}

bool ParseCount(std::string_view text, long long min, long long& out) {
    if (text.empty()) return false;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > 1'000'000'000'000LL) return false;
    }
    if (value < min) return false;
    out = value;
    return true;
}

}  // namespace Sim
