// Matching two draw lists in order and gathering the bounds of the shapes that changed, appeared or went.
#include "Render/FrameDamage.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Render {

namespace {

// How far ahead the matching looks for a shape that moved up or down the list when some were put in
// or taken out before it.
constexpr std::size_t kLookAhead = 48;
// Damage over more than this part of the frame is drawn as the whole frame (one pass is cheaper).
constexpr double kWholeFraction = 0.6;

std::uint64_t keyOf(const Primitive& p) {
    std::uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&p);
    for (std::size_t i = 0; i + 8 <= sizeof p; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 1099511628211ull;
        h ^= h >> 29;
    }
    return h;
}

bool same(const DrawList& a, std::size_t i, const DrawList& b, std::size_t j) {
    return (i < a.sceneStart) == (j < b.sceneStart) && std::memcmp(&a.shapes[i], &b.shapes[j], sizeof(Primitive)) == 0;
}

}  // namespace

void FrameDamage::whole(const DrawList& list) {
    _frame = list.bounds();
    _rects.clear();
    if (!_frame.empty()) _rects.push_back(_frame);
}

void FrameDamage::find(const DrawList& before, const DrawList& after) {
    if (!before.sameLayout(after)) {
        whole(after);
        return;
    }
    _frame = after.bounds();
    _rects.clear();
    auto keys = [](const DrawList& list, std::vector<std::uint64_t>& out) {
        out.resize(list.shapes.size());
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = keyOf(list.shapes[i]);
    };
    keys(before, _beforeKeys);
    keys(after, _afterKeys);
    auto equal = [&](std::size_t i, std::size_t j) {
        return _beforeKeys[i] == _afterKeys[j] && same(before, i, after, j);
    };

    const std::size_t nb = before.shapes.size(), na = after.shapes.size();
    std::size_t i = 0, j = 0;
    while (i < nb && j < na) {
        if (equal(i, j)) {
            ++i;
            ++j;
            continue;
        }
        // Shapes put in before after[j]... or taken out before before[i]: the nearer match wins.
        std::size_t inserted = 0, removed = 0;
        for (std::size_t k = 1; k <= kLookAhead && j + k < na; ++k)
            if (equal(i, j + k)) {
                inserted = k;
                break;
            }
        for (std::size_t k = 1; k <= kLookAhead && i + k < nb && (inserted == 0 || k < inserted); ++k)
            if (equal(i + k, j)) {
                removed = k;
                break;
            }
        if (removed != 0) {
            for (std::size_t k = 0; k < removed; ++k) add(before.shapeBounds(i + k));
            i += removed;
        } else if (inserted != 0) {
            for (std::size_t k = 0; k < inserted; ++k) add(after.shapeBounds(j + k));
            j += inserted;
        } else {
            // A shape that changed in place (moved, turned, recoloured): its old and its new pixels.
            add(before.shapeBounds(i++));
            add(after.shapeBounds(j++));
        }
    }
    for (; i < nb; ++i) add(before.shapeBounds(i));
    for (; j < na; ++j) add(after.shapeBounds(j));
    if (static_cast<double>(area()) > kWholeFraction * static_cast<double>(_frame.area())) whole(after);
}

long long FrameDamage::area() const {
    long long total = 0;
    for (const PixelRect& r : _rects) total += r.area();
    return total;
}

void FrameDamage::add(PixelRect r) {
    r = r.intersection(_frame);
    if (r.empty()) return;
    // Joined with a rectangle it overlaps or nearly touches, when that wastes little; joins may chain.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t k = 0; k < _rects.size(); ++k) {
            const PixelRect u = _rects[k].united(r);
            if (u.area() <= _rects[k].area() + r.area() + 1024) {
                r = u;
                _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(k));
                joined = true;
                break;
            }
        }
    }
    _rects.push_back(r);
    if (_rects.size() > kMaxRects) joinCheapestPair();
}

void FrameDamage::joinCheapestPair() {
    std::size_t bestA = 0, bestB = 1;
    long long bestGrowth = std::numeric_limits<long long>::max();
    for (std::size_t a = 0; a < _rects.size(); ++a)
        for (std::size_t b = a + 1; b < _rects.size(); ++b) {
            const long long growth = _rects[a].united(_rects[b]).area() - _rects[a].area() - _rects[b].area();
            if (growth < bestGrowth) {
                bestGrowth = growth;
                bestA = a;
                bestB = b;
            }
        }
    const PixelRect u = _rects[bestA].united(_rects[bestB]);
    _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(bestB));
    _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(bestA));
    add(u);
}

}  // namespace Render
