#!/bin/sh
# Whole-process memory of the game with a sound device and without one, beside a bare SDL2 GL window,
# under Xvfb: peak (VmHWM) and resident (VmRSS) after the sounds are made, and when they were made.
# "bare" only clears; "bare-draw" also draws a textured quad, the GL driver's cost of drawing anything.
# The sound device is SDL's dummy audio driver (SDL_AUDIODRIVER=dummy): it asks the game's mixer for its
# samples in real time like a sound card and plays nothing, so this runs on machines without one;
# "without" names a driver that does not exist, so no device opens.
# Usage: bench/synth/measure-audio-memory.sh [BUILD_DIR] [RUNS] [SECONDS]   (needs Debian's xvfb)
set -eu
build="${1:-build}"
runs="${2:-3}"
wait_s="${3:-12}"
game="$build/apps/pipfold/pipfold"
bare="$build/bench/render/pipfold-bare-window"
for p in "$game" "$bare"; do
  [ -x "$p" ] || { echo "measure-audio-memory: $p is not built" >&2; exit 1; }
done

work=$(mktemp -d)
. "$(dirname "$0")/../xvfb-display.sh"

# measure NAME DRIVERS COMMAND...: prints "NAME peak-kB resident-kB sounds-made-ms" for one run.
measure() {
  name=$1 drivers=$2; shift 2
  rm -rf "$work/data"
  SDL_AUDIODRIVER="$drivers" PIPFOLD_STARTUP_TRACE=1 "$@" 2>"$work/$name.err" &
  pid=$!
  sleep "$wait_s"
  peak=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill -TERM $pid
  wait $pid || true
  made=$(sed -n 's/.*sounds-made *\([0-9.]*\) ms.*/\1/p' "$work/$name.err" | head -n 1)
  echo "$name $peak $rss ${made:--}"
}

: >"$work/results"
r=0
while [ $r -lt "$runs" ]; do
  measure bare dummy "$bare" >>"$work/results"
  measure bare-draw dummy "$bare" --draw >>"$work/results"
  measure without no-such-driver "$game" --data-dir "$work/data" >>"$work/results"
  measure with dummy "$game" --data-dir "$work/data" >>"$work/results"
  r=$((r + 1))
done

echo "each run: name, peak (kB), resident after ${wait_s} s (kB), sounds made (ms after start-up began)"
cat "$work/results"
echo "runs: $runs under Xvfb; medians"
for name in bare bare-draw without with; do
  grep "^$name " "$work/results" | awk -v n="$name" '
    { hwm[NR] = $2; rss[NR] = $3 }
    function median(a, k,   i, j, t) { for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
                                       return (k % 2) ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2 }
    END { printf "%-9s peak %6.1f MiB   resident %6.1f MiB\n", n, median(hwm, NR) / 1024, median(rss, NR) / 1024 }'
done
