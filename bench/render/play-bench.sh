#!/bin/sh
# Whole-process figures of the game played with real drags under Xvfb, beside a bare SDL2 GL window that
# clears and presents 60 frames a second, in the same run: CPU (% of one core, all threads), peak memory
# (VmHWM), time to the first frame and redraws; then the same game left idle, and the tutorial running.
# Usage: bench/render/play-bench.sh [BUILD_DIR] [ROUNDS]   (needs Debian's xvfb and xdotool; not a test)
# PLAY_SECONDS (20) and DRAGS_PER_SECOND (2) shape the play; REST_SECONDS (10) the idle and tutorial
# windows; BEFORE=PATH also measures another build of the game in every round, for a before and after.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build="${1:-build}"
rounds="${2:-3}"
game="$build/apps/pipfold/pipfold"
bare="$build/bench/render/pipfold-bare-window"
sim="$build/apps/pipfold-sim/pipfold-sim"
counter="$(cd "$build" && pwd)/bench/render/libpipfold-count-swaps.so"
for p in "$game" "$bare" "$sim" "$counter" ${BEFORE:+"$BEFORE"}; do
  [ -e "$p" ] || { echo "play-bench: $p is not built" >&2; exit 1; }
done
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "play-bench: $tool is missing (apt-get install xvfb xdotool)" >&2; exit 1; }
done
play="${PLAY_SECONDS:-20}"
rate="${DRAGS_PER_SECOND:-2}"
rest="${REST_SECONDS:-10}"
settle=4

work=$(mktemp -d)
. "$(dirname "$0")/../xvfb-display.sh"
ticks=$(getconf CLK_TCK)
"$sim" --scenario "$here/play-start.scn" --data-dir "$work/template" >/dev/null

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
swaps_now() {  # the shim's count, asked for with SIGUSR1
  kill -USR1 "$1"; sleep 0.1
  grep '^swaps ' "$2" | tail -n 1 | cut -d' ' -f2
}

# launch LOG COMMAND...: starts a program with the swap counter; waits for its first frame.
launch() {
  log=$1; shift
  start=$(date +%s%N)
  LD_PRELOAD="$counter" PIPFOLD_STARTUP_TRACE=1 "$@" 2>"$log" &
  pid=$!
  i=0
  until grep -q "first frame at" "$log" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 1000 ] || { echo "play-bench: $* never showed a frame" >&2; kill $pid; return 1; }
    sleep 0.01
  done
  shown=$(sed -n 's/.*first frame at \([0-9]*\) us.*/\1/p' "$log" | head -n 1)
  first=$(awk -v s="$start" -v f="$shown" 'BEGIN { printf "%.1f", (f - s / 1000) / 1000 }')
}

. "$here/drags.sh"

# window: measures "NAME MODE first-ms peak-kB cpu-% redraws-per-s" for one launch.
#   MODE play: drags for PLAY_SECONDS; idle: nothing for REST_SECONDS; tutorial: a new player's first start.
window() {
  name=$1; mode=$2; shift 2
  rm -rf "$work/data"
  [ "$mode" = tutorial ] && mkdir -p "$work/data" || cp -r "$work/template" "$work/data"
  launch "$work/$name.err" "$@"
  sleep $settle
  [ "$name" != bare ] && window_corner
  s0=$(swaps_now $pid "$work/$name.err"); t0=$(cpu_ticks $pid); w0=$(date +%s%N)
  if [ "$mode" = play ] && [ "$name" != bare ]; then
    n=0; total=$(( play * rate ))
    while [ $n -lt $total ]; do
      drag $n
      n=$((n + 1))
      # Keep the pace: the n-th drag starts n / rate seconds into the window.
      now=$(date +%s%N)
      wait_ms=$(( (w0 + n * 1000000000 / rate - now) / 1000000 ))
      [ $wait_ms -gt 0 ] && sleep "$(awk -v m=$wait_ms 'BEGIN { printf "%.3f", m / 1000 }')"
    done
  else
    sleep $([ "$mode" = play ] && echo "$play" || echo "$rest")
  fi
  t1=$(cpu_ticks $pid); w1=$(date +%s%N); s1=$(swaps_now $pid "$work/$name.err")
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill -TERM $pid; wait $pid || true
  awk -v n="$name" -v m="$mode" -v f="$first" -v p="$peak" -v a="$t0" -v b="$t1" -v hz="$ticks" \
      -v w0="$w0" -v w1="$w1" -v s0="$s0" -v s1="$s1" \
    'BEGIN { w = (w1 - w0) / 1e9; printf "%s %s %s %d %.2f %.1f\n", n, m, f, p, (b - a) * 100 / (w * hz), (s1 - s0) / w }'
}

: >"$work/results"
# An unmeasured launch of each first: the first reads of the driver's files are not what a player sees.
window bare play "$bare" --fps 60 >/dev/null
window game idle "$game" --data-dir "$work/data" >/dev/null
r=0
while [ $r -lt "$rounds" ]; do
  window bare play "$bare" --fps 60 >>"$work/results"
  for mode in play idle tutorial; do
    window game $mode "$game" --data-dir "$work/data" >>"$work/results"
    [ -n "${BEFORE:-}" ] && window before $mode "$BEFORE" --data-dir "$work/data" >>"$work/results"
  done
  r=$((r + 1))
done

echo "each window: name, mode, first frame (ms), peak memory (kB), CPU (% of one core), redraws a second"
cat "$work/results"
echo "rounds: $rounds under Xvfb on $(nproc) cores; play: $rate drags a second for $play s; medians"
awk '
  function median(a, k,   i, j, t) { for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
                                     return (k % 2) ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2 }
  { key = $1 " " $2; n[key]++; k = n[key]; ff[key, k] = $3; mem[key, k] = $4; cpu[key, k] = $5; fps[key, k] = $6
    if (!(key in seen)) { seen[key] = 1; order[++keys] = key }
    if ($1 == "bare") { bareCpu = $5; bareFirst = $3; bareMem = $4 }
    else if ($2 == "play") { r = ++pairs[$1]; ratio[$1, r] = bareCpu > 0 ? $5 / bareCpu : 0; dff[$1, r] = $3 - bareFirst; dmem[$1, r] = ($4 - bareMem) / 1024 } }
  END {
    for (i = 1; i <= keys; i++) {
      key = order[i]; c = n[key]
      for (j = 1; j <= c; j++) { a1[j] = ff[key, j]; a2[j] = mem[key, j]; a3[j] = cpu[key, j]; a4[j] = fps[key, j] }
      printf "%-15s first frame %6.1f ms   peak %6.1f MiB   CPU %6.2f %%   %5.1f redraws/s\n", key, median(a1, c), median(a2, c) / 1024, median(a3, c), median(a4, c)
    }
    for (name in pairs) {
      c = pairs[name]
      for (j = 1; j <= c; j++) { a1[j] = ratio[name, j]; a2[j] = dff[name, j]; a3[j] = dmem[name, j] }
      printf "%s beside the bare 60 fps window in the same round: play CPU x %.2f, first frame %+.1f ms, peak %+.1f MiB (medians of %d pairs)\n", name, median(a1, c), median(a2, c), median(a3, c), c
    }
  }' "$work/results"
