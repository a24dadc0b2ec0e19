# Sourced by the bench scripts: a virtual X display of their own for the run, with a sound device as a
# player has one. Xvfb picks a free display number itself (-displayfd), so runs side by side never
# share one. Needs $work (a scratch folder the caller removes) and sets DISPLAY; `xvfb` is its pid.
command -v Xvfb >/dev/null || { echo "$(basename "$0"): Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT INT TERM
i=0
until [ -s "$work/display" ]; do
  i=$((i + 1))
  [ $i -le 100 ] || { echo "$(basename "$0"): Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
  sleep 0.05
done
export DISPLAY=":$(cat "$work/display")"
# SDL's dummy driver mixes at real-time pace and plays nothing (an older build on OpenAL Soft gets its
# null output). Set either to measure another device, or none.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
