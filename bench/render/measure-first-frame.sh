#!/bin/sh
# Time from launch to the first frame on screen, the game beside a bare SDL2 GL window, under Xvfb.
# Usage: bench/render/measure-first-frame.sh [BUILD_DIR] [ROUNDS]   (default build, 15; needs Debian's
# xvfb; not part of the tests). Each round launches both, one after the other, the order swapped every
# round so that a machine growing busier or quieter moves both alike; the figure is the median of the
# rounds' differences. CPUS (e.g. CPUS=2,3) pins both to the same cores with taskset, so that other load
# on a shared machine disturbs them alike. GAME=PATH measures another build of the game (an A/B of a
# change) against the same bare window. Each window is closed as soon as its first frame is up.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build="${1:-build}"
rounds="${2:-15}"
game="${GAME:-$build/apps/pipfold/pipfold}"
bare="$build/bench/render/pipfold-bare-window"
sim="$build/apps/pipfold-sim/pipfold-sim"
for p in "$game" "$bare" "$sim"; do
  [ -x "$p" ] || { echo "measure-first-frame: $p is not built" >&2; exit 1; }
done
pin=""
if [ -n "${CPUS:-}" ]; then
  command -v taskset >/dev/null || { echo "measure-first-frame: CPUS needs taskset (util-linux)" >&2; exit 1; }
  pin="taskset -c $CPUS"
fi

work=$(mktemp -d)
. "$(dirname "$0")/../xvfb-display.sh"

# The game starts from the same game in progress each time (a first start would be the tutorial).
"$sim" --scenario "$here/play-start.scn" --data-dir "$work/template" >/dev/null

# launch NAME COMMAND...: prints "NAME ms" (launch to the first frame). Its start-up marks go on a line
# of NAME.marks: from the launch to its start-up's beginning (loading the program and its libraries, the
# static set-up), then each mark's ms since that beginning.
launch() {
  name=$1; shift
  start=$(date +%s%N)
  PIPFOLD_STARTUP_TRACE=1 $pin "$@" 2>"$work/$name.err" &
  pid=$!
  i=0
  until grep -q "first frame at" "$work/$name.err" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 1000 ] || { echo "measure-first-frame: $name never showed a frame" >&2; kill $pid; return 1; }
    sleep 0.005
  done
  kill -TERM $pid
  wait $pid || true
  began=$(sed -n 's/.*start-up began at \([0-9]*\) us.*/\1/p' "$work/$name.err" | head -n 1)
  shown=$(sed -n 's/.*first frame at \([0-9]*\) us.*/\1/p' "$work/$name.err" | head -n 1)
  { awk -v s="$start" -v b="$began" 'BEGIN { printf "before-main %.1f ", (b - s / 1000) / 1000 }'
    sed -n 's/^[a-z-]*: \([a-z-]*\) *\([0-9.]*\) ms$/\1 \2/p' "$work/$name.err" | tr '\n' ' '
    echo; } >>"$work/$name.marks"
  awk -v n="$name" -v s="$start" -v f="$shown" 'BEGIN { printf "%s %.1f\n", n, (f - s / 1000) / 1000 }'
}
bare() { launch bare "$bare"; }
game() { rm -rf "$work/data"; cp -r "$work/template" "$work/data"; launch pipfold "$game" --data-dir "$work/data"; }

# One launch of each first, unmeasured: the first reads of the driver's files are not what a player
# sees every day.
bare >/dev/null; game >/dev/null; : >"$work/bare.marks"; : >"$work/pipfold.marks"
: >"$work/results"
r=0
while [ $r -lt "$rounds" ]; do
  if [ $((r % 2)) -eq 0 ]; then b=$(bare); g=$(game); else g=$(game); b=$(bare); fi
  echo "$b $g" >>"$work/results"
  r=$((r + 1))
done

echo "each round: bare (ms), pipfold (ms), launch to the first frame"
awk '{ printf "  %6.1f %6.1f   %+6.1f\n", $2, $4, $4 - $2 }' "$work/results"
echo "rounds: $rounds under Xvfb on $(nproc) cores${pin:+, pinned to cores $CPUS}"
awk '
  function sort(a, k,   i, j, t) { for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t } }
  function median(a, k) { sort(a, k); return (k % 2) ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2 }
  function quartile(a, k, q,   i) { sort(a, k); i = int(q * (k - 1) + 1.5); return a[i] }
  { n++; b[n] = $2; g[n] = $4; d[n] = $4 - $2 }
  END {
    printf "bare     median %6.1f ms (from %.1f to %.1f)\n", median(b, n), b[1], b[n]
    printf "pipfold  median %6.1f ms (from %.1f to %.1f)\n", median(g, n), g[1], g[n]
    m = median(d, n)
    printf "first frame, pipfold minus bare in the same round: median %+.1f ms, middle half %+.1f to %+.1f, all %+.1f to %+.1f\n",
           m, quartile(d, n, 0.25), quartile(d, n, 0.75), d[1], d[n]
  }' "$work/results"
# Where each start-up goes: the median of each mark over the rounds.
for name in bare pipfold; do
  awk -v n="$name" '
    function median(a, k,   i, j, t) { for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
                                       return (k % 2) ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2 }
    { for (i = 1; i < NF; i += 2) { if (!(($i) in seen)) { seen[$i] = 1; order[++names] = $i } v[$i, ++c[$i]] = $(i + 1) } }
    END {
      printf "%s marks (medians; before-main from the launch, the others from the start-up'"'"'s beginning):\n ", n
      for (k = 1; k <= names; k++) { m = order[k]; for (i = 1; i <= c[m]; i++) a[i] = v[m, i]; printf " %s %.1f", m, median(a, c[m]) }
      printf "\n"
    }' "$work/$name.marks"
done
