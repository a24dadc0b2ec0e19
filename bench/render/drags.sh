# Sourced by the window benchmarks: real drags in the game's window under X, with xdotool.
# drag_to ROW COL: one drag from the waiting group to the centre of a cell, over about 0.2 s.
# drag N: a drag to a cell picked from N. Both need win_x and win_y, the window's top-left corner
# (window_corner sets them); cells and the group are where the game puts them at 540 x 960. The group
# rides above the finger (by 90 to 120 pixels, as the game's drag has it), so the finger aims below the cell.
window_corner() {
  id=$(xdotool search --name '^Pipfold$' | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^X=/win_x=/p; s/^Y=/win_y=/p')"
}
drag_to() {
  x=$(( win_x + 90 + $2 * 90 )); y=$(( win_y + 262 + 100 + $1 * 90 ))
  sx=$(( win_x + 270 )); sy=$(( win_y + 774 ))
  xdotool mousemove $sx $sy mousedown 1 sleep 0.04 \
    mousemove $(( (sx * 2 + x) / 3 )) $(( (sy * 2 + y) / 3 )) sleep 0.04 \
    mousemove $(( (sx + x * 2) / 3 )) $(( (sy + y * 2) / 3 )) sleep 0.04 \
    mousemove $x $y sleep 0.1 mouseup 1
}
drag() { drag_to $(( ($1 * 3 + $1 / 5) % 5 )) $(( ($1 * 7) % 5 )); }
