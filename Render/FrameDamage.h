// The damaged region between two frames' draw lists: what must be drawn again over the older picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Render/DrawList.h"

namespace Render {

/// Finds the pixels in which two draw lists can differ. The lists are matched in order, shape for
/// shape (a shape equal in every byte, on the same side of the scene's start); every shape left
/// unmatched in either list damages the pixels its quad can touch. Outside the damage, every pixel is
/// covered by the same shapes in the same order in both lists, so it shows the same colour: drawing the
/// newer list clipped to the damage over the older picture gives the newer picture exactly.
class FrameDamage {
public:
    /// At most this many rectangles: more are joined into the pair that grows least.
    static constexpr std::size_t kMaxRects = 8;

    /// The damage from `before` (the picture on screen) to `after`; the whole frame when their layout
    /// differs.
    void find(const DrawList& before, const DrawList& after);
    /// Damage covering the whole of `list`'s frame.
    void whole(const DrawList& list);

    /// The damaged rectangles (they may overlap), each inside the frame.
    const std::vector<PixelRect>& rects() const { return _rects; }
    /// Pixels in the rectangles (overlaps counted twice).
    long long area() const;

private:
    void add(PixelRect r);
    void joinCheapestPair();

    PixelRect _frame;
    std::vector<std::uint64_t> _beforeKeys, _afterKeys;
    std::vector<PixelRect> _rects;
};

}  // namespace Render
