#!/usr/bin/env bash
# The editor's start-up, memory and loading against baselines measured in the same run,
# as ratios:
#   xvfb-run -a scripts/measure-ratios.sh [pairs]      (default 7)
# - start-up: from launch until the program's window shows with its title (the editor's
#   once it is built, with a full stored document), against an empty JUCE window
#   (build/bin/t4a_empty_window); median over alternating pairs;
# - memory: the editor's resident set one second after its window shows, against a
#   program holding the same stored document as a plain juce::ValueTree built with care
#   (build/bin/t4a_hold_document), one second after it is built; medians;
# - check: `t4a-rivo-cli check` on a full mapping file as a whole process, against a
#   program that only parses the file with pugixml (build/bin/t4a_parse_only); both set up
#   the heap the same way (link/platform/HugePages.h); median over alternating pairs;
# - in-process load: build/bin/t4a_bench's BM_LoadAgainstFloor (load against the
#   juce::ValueTree floor and against pugixml alone);
# - the start-up phases: the editor runs with --timings; the median of each phase.
# The pairs' ratios are given twice: as the ratio of the two medians, and as the median of
# each pair's own ratio.
# A window is seen to show by build/bin/t4a_xwin, which waits on the display's events and
# takes no processor time meanwhile. POLL=1 looks for it the earlier way instead, with
# xdotool every 10 ms: each look starts a process that takes some 13 ms of processor time,
# about half of one of a two-core machine's cores, taken from the program measured.
# Needs xdotool (scripts/setup.sh installs it) and a build of t4a_rivo, t4a_rivo_cli,
# t4a_bench, t4a_empty_window, t4a_hold_document, t4a_parse_only and t4a_xwin.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$root/build/bin"
pairs="${1:-7}"
work="$(mktemp -d)"
holder=""
trap '[ -z "$holder" ] || kill "$holder" 2> /dev/null || true; rm -rf "$work"' EXIT
settings="$work/T4A.conf"
mapping="$work/full.rivo"

now_us() { echo "${EPOCHREALTIME/./}"; }
kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# One start: prints "<ms until its window shows the title> <resident kB> <peak kB>", the
# memory one second after the window shows. The editor names its window once it is
# built and laid out. The title given is the start of the window's. Its stderr goes to
# the file $log names, if any.
measure_window() {
  local start pid ms shown rss peak title name="$1"
  shift
  start=$(now_us)
  "$@" > /dev/null 2> "${log:-/dev/null}" &
  pid=$!
  if [ -z "${POLL:-}" ]; then
    shown=$("$bin/t4a_xwin" --pid "$pid" shown "$name*" 30000) || shown=""
  else
    local waited=0
    until xdotool search --all --onlyvisible --pid "$pid" --name "^$name" > /dev/null 2>&1; do
      sleep 0.01
      waited=$((waited + 1))
      if [ "$waited" -gt 3000 ] || ! kill -0 "$pid" 2> /dev/null; then
        break
      fi
    done
    kill -0 "$pid" 2> /dev/null && [ "$waited" -le 3000 ] && shown=$(now_us)
  fi
  if [ -z "$shown" ]; then
    echo "no window \"$name\" from $1 (another editor running on this machine?)" >&2
    kill "$pid" 2> /dev/null || true
    return 1
  fi
  ms=$(( (shown - start) / 1000 ))
  sleep 1
  rss=$(kb "$pid" VmRSS)
  peak=$(kb "$pid" VmHWM)
  # With --timings, the start-up ends at the device link's first tick: wait for it.
  if [ -n "${log:-}" ]; then
    for _ in $(seq 100); do grep -q "first transfer check" "$log" && break; sleep 0.1; done
  fi
  # The close button, as a user ends the program (the editor then stores its document).
  title=$(xdotool getwindowname "$(xdotool search --onlyvisible --pid "$pid" | head -1)")
  "$bin/t4a_xwin" --pid "$pid" close "$title" > /dev/null 2>&1 || true
  for _ in $(seq 100); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  echo "$ms $rss $peak"
}

# The holder: sets h_kb, its resident kB one second after its tree is built.
measure_holder() {
  local out="$work/holder.out"
  : > "$out"
  "$bin/t4a_hold_document" "$settings" > "$out" &
  holder=$!
  until grep -q ready "$out"; do
    kill -0 "$holder" 2> /dev/null || { echo "t4a_hold_document failed" >&2; return 1; }
    sleep 0.01
  done
  sleep 1
  h_kb=$(kb "$holder" VmRSS)
  kill "$holder"
  wait "$holder" 2> /dev/null || true
  holder=""
}

# A whole process's wall time in microseconds; its output is dropped.
measure_process() {
  local start end
  start=$(now_us)
  "$@" > /dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
  end=$(now_us)
  echo $((end - start))
}

# A full stored document: the editor writes it when it closes. A full mapping file: the
# factory-default document.
measure_window "T4-A/B Rivo" "$bin/T4-A Rivo" --settings "$settings" > /dev/null
[ -s "$settings" ] || { echo "the editor did not write $settings" >&2; exit 1; }
"$bin/t4a-rivo-cli" defaults -o "$mapping" > /dev/null
echo "settings file: $(stat -c %s "$settings") bytes; mapping file: $(stat -c %s "$mapping") bytes"

: > "$work/runs"
for i in $(seq "$pairs"); do
  e_ms="" b_ms=""
  read -r e_ms e_kb e_peak < <(log="$work/timings.$i" measure_window "T4-A/B Rivo" "$bin/T4-A Rivo" --settings "$settings" --timings)
  read -r b_ms b_kb _ < <(measure_window "Empty Window" "$bin/t4a_empty_window")
  [ -n "${e_ms:-}" ] && [ -n "${b_ms:-}" ] || exit 1
  measure_holder
  c_us=$(measure_process "$bin/t4a-rivo-cli" check "$mapping")
  p_us=$(measure_process "$bin/t4a_parse_only" "$mapping")
  echo "$e_ms $b_ms $e_kb $h_kb $b_kb $e_peak $c_us $p_us" >> "$work/runs"
  echo "pair $i: editor ${e_ms} ms ${e_kb} kB (peak ${e_peak} kB); empty window ${b_ms} ms ${b_kb} kB;" \
       "holder ${h_kb} kB; check $((c_us / 1000)) ms; pugixml only $((p_us / 1000)) ms"
done

col() { awk -v c="$1" '{ print $c }' "$work/runs" | median; }
# The median of each pair's own ratio (column a over column b): a pair's two programs run
# back to back, so the machine's slower and faster spells touch both alike.
pair_ratio() { awk -v a="$1" -v b="$2" '{ printf "%.4f\n", $a / $b }' "$work/runs" | median | awk '{ printf "%.2f", $1 }'; }
e_ms=$(col 1); b_ms=$(col 2); e_kb=$(col 3); h_kb=$(col 4); b_kb=$(col 5); e_peak=$(col 6); c_us=$(col 7); p_us=$(col 8)
echo
echo "medians over $pairs pairs:"
echo "  start-up   editor $e_ms ms / empty window $b_ms ms = $(ratio "$e_ms" "$b_ms")"
echo "  memory     editor $((e_kb / 1024)) MB / ValueTree holder $((h_kb / 1024)) MB = $(ratio "$e_kb" "$h_kb")" \
     "(empty window $((b_kb / 1024)) MB; editor's peak $((e_peak / 1024)) MB = $(ratio "$e_peak" "$h_kb") of the holder)"
echo "  check      t4a-rivo-cli check $((c_us / 1000)) ms / pugixml only $((p_us / 1000)) ms = $(ratio "$c_us" "$p_us")"
echo "  the median of the pairs' own ratios: start-up $(pair_ratio 1 2), check $(pair_ratio 7 8)"

"$bin/t4a_bench" --benchmark_filter='^BM_LoadAgainstFloor/' --benchmark_format=json 2> /dev/null \
  | python3 -c '
import json, sys
c = json.load(sys.stdin)["benchmarks"][0]
print("  in-process load %.0f ms / ValueTree floor %.0f ms = %.2f; / pugixml parse %.0f ms = %.2f (floor / pugixml %.2f)"
      % (c["load_ms"], c["floor_ms"], c["load_per_floor"], c["pugixml_ms"], c["load_per_pugixml"], c["floor_per_pugixml"]))'

# The phases, each the median of its time over the starts, in the order of those medians. A
# phase passed twice in one start (the settings read, inflated and parsed for the edited
# unit first, then for the whole document) gives two rows, the second marked "again".
echo "  start-up phases, ms since the process started (median over $pairs starts):"
for f in "$work"/timings.*; do
  awk '/^timings: .* ms / { name = $0; sub (/^[^)]*\)  /, "", name); if (++seen[name] > 1) name = name " (again)"; print $2 "\t" name }' "$f"
done | awk -F '\t' '
  { if (! ($2 in n)) names[++count] = $2; v[$2, ++n[$2]] = $1 }
  END {
    for (i = 1; i <= count; ++i) {
      name = names[i]; k = n[name]
      for (a = 1; a <= k; ++a) s[a] = v[name, a]
      for (a = 1; a <= k; ++a) for (b = a + 1; b <= k; ++b) if (s[b] + 0 < s[a] + 0) { t = s[a]; s[a] = s[b]; s[b] = t }
      m = (k % 2) ? s[(k + 1) / 2] : (s[k / 2] + s[k / 2 + 1]) / 2
      printf "%.1f\t    %-30s %8.1f  (in %d of the starts)\n", m, name, m, k
    }
  }' | sort -n | cut -f 2-
