#!/bin/sh
# Whole-process figures of the game's window beside a bare SDL2 GL window, in the same run under Xvfb:
# time from launch to the first frame on screen, peak memory, CPU while idle, and the binary's size;
# then the game's frame times (its --frame-log) during a scripted play: an explosion chain, then drags.
# Usage: bench/render/measure-window.sh [BUILD_DIR] [RUNS]   (needs Debian's xvfb, and xdotool for the
# play; not part of the tests). IDLE_SECONDS (default 10) sets the idle window: CPU time is counted in
# ticks of 10 ms, so a longer window gives a finer figure. PLAY_DRAGS (default 20) sets the play's length;
# KEEP_FRAME_LOG=FILE keeps the play's frame log.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build="${1:-build}"
runs="${2:-5}"
game="$build/apps/pipfold/pipfold"
bare="$build/bench/render/pipfold-bare-window"
for p in "$game" "$bare"; do
  [ -x "$p" ] || { echo "measure-window: $p is not built" >&2; exit 1; }
done

work=$(mktemp -d)
. "$(dirname "$0")/../xvfb-display.sh"
ticks=$(getconf CLK_TCK)
idle="${IDLE_SECONDS:-10}"

# measure NAME COMMAND...: prints "NAME first-frame-ms peak-kB idle-cpu-%" for one run.
measure() {
  name=$1; shift
  start=$(date +%s%N)
  PIPFOLD_STARTUP_TRACE=1 "$@" 2>"$work/$name.err" &
  pid=$!
  i=0
  until grep -q "first frame at" "$work/$name.err" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 500 ] || { echo "measure-window: $name never showed a frame" >&2; kill $pid; return 1; }
    sleep 0.01
  done
  shown=$(sed -n 's/.*first frame at \([0-9]*\) us.*/\1/p' "$work/$name.err" | head -n 1)
  # Let start-up animations and the sound synthesis finish, then count CPU ticks over the idle window.
  sleep 4
  t0=$(awk '{print $14 + $15}' /proc/$pid/stat)
  sleep "$idle"
  t1=$(awk '{print $14 + $15}' /proc/$pid/stat)
  peak=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
  kill -TERM $pid
  wait $pid || true
  awk -v n="$name" -v s="$start" -v f="$shown" -v p="$peak" -v a="$t0" -v b="$t1" -v hz="$ticks" -v w="$idle" \
    'BEGIN { printf "%s %.1f %d %.3f\n", n, (f - s / 1000) / 1000, p, (b - a) * 100 / (w * hz) }'
}

: >"$work/results"
# One launch of each first, unmeasured: the first reads of the driver's files are not what a player
# sees every day.
# The game starts each measured run from the same game in progress (a first start would be the
# tutorial, which never rests).
"$build/apps/pipfold-sim/pipfold-sim" --scenario "$here/play-start.scn" --data-dir "$work/template" >/dev/null
fresh() { rm -rf "$work/data"; cp -r "$work/template" "$work/data"; }
measure bare "$bare" >/dev/null
fresh; measure pipfold "$game" --data-dir "$work/data" >/dev/null
r=0
while [ $r -lt "$runs" ]; do
  measure bare "$bare" >>"$work/results"
  fresh; measure pipfold "$game" --data-dir "$work/data" >>"$work/results"
  r=$((r + 1))
done

echo "each run: name, first frame (ms), peak memory (kB), idle CPU (% of one core)"
cat "$work/results"
echo "runs: $runs under Xvfb on $(nproc) cores; medians"
for name in bare pipfold; do
  grep "^$name " "$work/results" | awk -v n="$name" '
    { ff[NR] = $2; mem[NR] = $3; cpu[NR] = $4 }
    function median(a, k,   i, j, t) { for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
                                       return (k % 2) ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2 }
    END { printf "%-8s first frame %6.1f ms   peak memory %7.1f MiB   idle CPU %.2f %% of one core\n",
                 n, median(ff, NR), median(mem, NR) / 1024, median(cpu, NR) }'
done
# The two are launched in pairs, one after the other; the median of the pairs' differences is the
# figure least moved by a busy or drowsy machine.
awk '$1 == "bare" { b = $2 } $1 == "pipfold" { d[++n] = $2 - b }
     END { for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (d[j] < d[i]) { t = d[i]; d[i] = d[j]; d[j] = t }
           m = (n % 2) ? d[(n + 1) / 2] : (d[n / 2] + d[n / 2 + 1]) / 2
           printf "first frame, pipfold minus bare in the same pair: median %+.1f ms (from %+.1f to %+.1f)\n", m, d[1], d[n] }' "$work/results"
size=$(stat -c %s "$game")
strip -o "$work/pipfold.stripped" "$game"
echo "pipfold binary: $((size / 1024)) KiB as built, $(( $(stat -c %s "$work/pipfold.stripped") / 1024 )) KiB stripped"

# Frame times during a scripted play, from the game's own log: main-thread milliseconds of each drawn
# frame (update, audio, draw and swap) from the play's first drag on. The start-up's frames are left
# out: the opening draws whole windows while the sound bank is made in 4 ms slices, which is not play.
if ! command -v xdotool >/dev/null || ! "$game" --help | grep -q -- --frame-log; then
  echo "frame times: skipped (needs xdotool and a game with --frame-log)"
  exit 0
fi
. "$here/drags.sh"
settle=3  # seconds from the window to the first drag
"$build/apps/pipfold-sim/pipfold-sim" --scenario "$here/explosion-start.scn" --data-dir "$work/play" >/dev/null
"$game" --data-dir "$work/play" --frame-log "$work/frames.log" 2>/dev/null &
pid=$!
i=0
until xdotool search --name '^Pipfold$' >/dev/null 2>&1; do
  i=$((i + 1)); [ $i -lt 500 ] || { echo "measure-window: the game's window never came" >&2; kill $pid; exit 1; }
  sleep 0.01
done
sleep "$settle"
window_corner
drag_to 2 2
sleep 3
n=1
while [ $n -le "${PLAY_DRAGS:-20}" ]; do drag $n; sleep 0.3; n=$((n + 1)); done
sleep 1
kill -TERM $pid; wait $pid || true
[ -n "${KEEP_FRAME_LOG:-}" ] && cp "$work/frames.log" "$KEEP_FRAME_LOG"
awk -F'[ =]' -v from="$settle" '
  function pick(a, k, q,   i, j, t) { for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
                                      i = int(q * k + 0.999999); if (i < 1) i = 1; if (i > k) i = k; return a[i] }
  $4 < from && $2 > 1 { t = $6 + $8 + $10 + $12; if (t > early) early = t; e++ }
  $4 >= from { n++; main[n] = $6 + $8 + $10 + $12; draw[n] = $10; swap[n] = $12; damaged += $14; whole += $16 }
  END {
    if (n == 0) { print "frame times: no frames logged"; exit }
    for (i = 1; i <= n; i++) { m[i] = main[i]; d[i] = draw[i]; s[i] = swap[i] }
    printf "frame times over %d drawn frames (ms of the main thread): p50 %.2f  p99 %.2f  max %.2f\n", n, pick(m, n, 0.5), pick(m, n, 0.99), pick(m, n, 1.0)
    for (i = 1; i <= n; i++) m[i] = draw[i]
    printf "  draw: p50 %.2f  p99 %.2f  max %.2f;", pick(m, n, 0.5), pick(m, n, 0.99), pick(m, n, 1.0)
    for (i = 1; i <= n; i++) m[i] = swap[i]
    printf "  swap: p50 %.2f  p99 %.2f  max %.2f;  %.1f %% of the pixels drawn again\n", pick(m, n, 0.5), pick(m, n, 0.99), pick(m, n, 1.0), 100 * damaged / whole
    if (e > 0) printf "  before the play: %d start-up frames after the first, the longest %.2f ms\n", e, early
  }' "$work/frames.log"
