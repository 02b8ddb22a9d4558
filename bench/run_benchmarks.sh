#!/usr/bin/env bash
# Measures the tool against the floor (the tool's file I/O alone) and the pass-by-pass
# baseline on generated inputs, and prints one table. Builds nothing: pass the build folder.
#
#   bench/run_benchmarks.sh [--quick] [BUILD_DIR]      (BUILD_DIR defaults to "build")
#
# Settings from the environment:
#   BENCH_QUICK=1       small sizes only (same as --quick)
#   BENCH_RUNS=3        runs per measurement at least; the median time is shown
#   BENCH_MIN_SECONDS=0.5  short runs are repeated until their times add up to this much...
#   BENCH_MAX_RUNS=21      ...or until this many runs: a run of 10 ms varies by 10% or more
#   BENCH_REPEAT_BELOW=2  a run slower than this many seconds is not repeated
#   BENCH_TIMEOUT=30    seconds before a run is stopped and shown as ">30s"
#   BENCH_FAMILIES="components attributes dependencies chain deps deps65 cclong wllong cchot
#                   wlhot pairs random resplit resplit30 resplitpast resplitpast30 awake
#                   collide8 collide16 collide8fd collide16fd shuffled tallbits oneline
#                   wideright wideshuffled repeated bigwarn unknown11"
#                   families and shapes to run (deps65: deps at 64/65 rows; NAME30: 30 chains;
#                   collideNfd: as many lines naming the end of the names' run as names)
#   BENCH_VARIANTS="early late lossy"     variants to run (most shapes have "lossy" only)
#   BENCH_PASSES="components attributes dependencies chain"   where the baseline runs too
#   BENCH_BEFORE=PROGRAM  another build of the tool, timed beside it ("before s", "t/before")
#   BENCH_SEED=1        seed of the generated inputs
#   BENCH_TMPDIR        where the inputs and outputs go (default: a fresh folder under TMPDIR)
set -uo pipefail
export LC_ALL=C

quick=${BENCH_QUICK:-0}
if [[ ${1:-} == --quick ]]; then
  quick=1
  shift
fi
build=${1:-build}
runs=${BENCH_RUNS:-3}
maxRuns=${BENCH_MAX_RUNS:-21}
minMicros=$(awk -v s="${BENCH_MIN_SECONDS:-0.5}" 'BEGIN { printf "%d", s * 1000000 }')
repeatBelow=${BENCH_REPEAT_BELOW:-2}
timeoutSeconds=${BENCH_TIMEOUT:-30}
families=${BENCH_FAMILIES:-components attributes dependencies chain deps deps65 cclong wllong cchot wlhot pairs random resplit resplit30 resplitpast resplitpast30 awake collide8 collide16 collide8fd collide16fd shuffled tallbits oneline wideright wideshuffled repeated bigwarn unknown11}
variants=${BENCH_VARIANTS:-early late lossy}
passesFamilies=" ${BENCH_PASSES:-components attributes dependencies chain} "
before=${BENCH_BEFORE:-}
seed=${BENCH_SEED:-1}

tool=$build/lossless-join
# The tool is built in its own folder's build directory where the build is split by folder.
[[ -x $tool ]] || tool=$build/src/driver/lossless-join
floor=$build/bench/lossless-join-floor
baseline=$build/bench/lossless-join-passes
generator=$build/bench/generate_input
timer=$build/bench/run_timed
stager=$build/bench/lossless-join-stage
for program in "$tool" "$floor" "$baseline" "$generator" "$timer" "$stager"; do
  if [[ ! -x $program ]]; then
    echo "run_benchmarks: $program: not built (build first: cmake --build $build)" >&2
    exit 1
  fi
done

work=${BENCH_TMPDIR:-$(mktemp -d "${TMPDIR:-/tmp}/lossless-bench.XXXXXX")}
mkdir -p "$work"
[[ -z ${BENCH_TMPDIR:-} ]] && trap 'rm -rf "$work"' EXIT

# Sizes per family, doubling, up to the largest that the issue of scale asks for.
sizesOf() {
  if ((quick)); then
    case $1 in
      components) echo 1000 2000 ;;
      attributes) echo 2000 4000 ;;
      dependencies) echo 10000 20000 ;;
      chain) echo 500 1000 ;;
      deps) echo 250x20000 500x20000 ;;
      deps65) echo 64x20000 65x20000 ;;
      cclong | wllong) echo 250 500 ;;
      cchot) echo 5000x5000 10000x5000 ;;
      wlhot) echo 10000 20000 ;;
      pairs) echo 1024x250 2048x250 ;;
      random) echo 5000x256 10000x256 ;;
      resplit | resplitpast) echo 125 250 ;;
      resplit30 | resplitpast30) echo 30x30 60x30 ;;
      awake) echo 125 177 ;;  # 2n - 1 >= 4 x 62 rows: long sides whose rows the engine keeps
      collide8 | collide16) echo 5000 10000 ;;
      collide8fd | collide16fd) echo 5000x5000 10000x10000 ;;
      shuffled) echo 1000 2000 ;;
      tallbits) echo 20000 40000 ;;
      oneline) echo 100000 200000 ;;
      wideright | wideshuffled) echo 1x50000 2x50000 ;;
      repeated) echo 500000 1000000 ;;
      bigwarn) echo 1000000 2000000 ;;
      unknown11) echo 10000 20000 ;;
    esac
  else
    case $1 in
      components) echo 12500 25000 50000 100000 ;;
      attributes) echo 25000 50000 100000 200000 ;;
      dependencies) echo 125000 250000 500000 1000000 ;;
      chain) echo 6250 12500 25000 50000 100000 ;;
      # Shapes: doubling the dimension that the engine is weakest in (deps: the rows).
      deps) echo 250x125000 500x125000 1000x125000 ;;
      deps65) echo 64x250000 65x250000 64x500000 65x500000 64x1000000 65x1000000 ;;
      cclong) echo 1000 2000 4000 ;;
      wllong) echo 500 1000 2000 ;;
      cchot) echo 10000x20000 20000x20000 40000x20000 ;;
      wlhot) echo 20000 40000 80000 ;;
      pairs) echo 4096x2000 8192x2000 16384x2000 ;;
      random) echo 5000x256 10000x256 20000x256 ;;
      resplit | resplitpast) echo 250 500 1000 ;;
      resplit30 | resplitpast30) echo 125x30 250x30 ;;
      awake) echo 177 250 354 ;;  # n sides of 2n - 1 names: the input doubles
      collide8 | collide16) echo 20000 40000 80000 ;;
      collide8fd | collide16fd) echo 20000x20000 40000x40000 ;;
      shuffled) echo 4000 8000 16000 ;;
      tallbits) echo 80000 160000 320000 ;;
      oneline) echo 400000 800000 1600000 ;;
      wideright | wideshuffled) echo 5 10 20 ;;
      repeated) echo 2000000 4000000 8000000 ;;
      bigwarn) echo 4000000 8000000 16000000 ;;
      unknown11) echo 40000 80000 160000 ;;
    esac
  fi
}

# The generator's name of a family: deps65 is deps at 64 or 65 rows, resplit30 resplit with
# 30 chains, collide8fd collide8 with lines naming the end of the names' run.
generatorFamily() {
  case $1 in
    deps65) echo deps ;;
    resplit30 | resplitpast30) echo "${1%30}" ;;
    collide8fd | collide16fd) echo "${1%fd}" ;;
    *) echo "$1" ;;
  esac
}

verdictLine() { [[ $1 == lossless ]] && echo "vesztesegmentes" || echo "nem vesztesegmentes"; }

# One run: sets runStatus ("timeout" when stopped), runMicros and runKilobytes.
runOnce() {
  "$timer" "$timeoutSeconds" "$work/report" "$@" >/dev/null 2>"$work/stderr"
  read -r runStatus runMicros runKilobytes <"$work/report"
}

# $runs runs of one command, more while they add up to less than $minMicros; sets
# medianMicros (empty on timeout), peakKilobytes and failure (a message when a run failed).
# The last run's output stays in $work/out.
measure() {
  local times=() peak=0 total=0
  failure=""
  medianMicros=""
  for ((run = 0; run < maxRuns && (run < runs || total < minMicros); ++run)); do
    runOnce "$@" "$work/out"
    [[ $runStatus == timeout ]] && return
    if [[ $runStatus != 0 ]] || { ((!warningsExpected)) && [[ -s $work/stderr ]]; }; then
      failure="exit status $runStatus: $(head -c 300 "$work/stderr")"
    fi
    times+=("$runMicros")
    total=$((total + runMicros))
    ((runKilobytes > peak)) && peak=$runKilobytes
    ((runMicros > repeatBelow * 1000000)) && break
  done
  medianMicros=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((${#times[@]} + 1) / 2))p")
  peakKilobytes=$peak
}

# Checks the output file of the last run: for the tool and the baseline the copied input, the
# closing empty line and the expected verdict; for the floor (no verdict) the copy alone.
checkOutput() {
  local input=$1 expected=$2 got size want
  got=$(tail -n 1 "$work/out")
  size=$(stat -c %s "$work/out")
  want=$(($(stat -c %s "$input") + 1))
  [[ -n $expected ]] && want=$((want + ${#expected} + 1))
  if [[ -n $expected && $got != "$expected" ]]; then
    echo "verdict '$got', expected '$expected'"
  elif ((size != want)); then
    echo "output of $size bytes, expected $want: the input, an empty line, the verdict"
  fi
}

isNumber() { [[ $1 =~ ^[0-9]+$ ]]; }
# A median in seconds; "" stands for a run that ran out of time, "skip" for one not made.
seconds() {
  if isNumber "$1"; then
    awk -v us="$1" 'BEGIN { printf "%.3f", us / 1e6 }'
  elif [[ $1 == skip ]]; then
    echo "skip"
  else
    echo ">${timeoutSeconds}s"
  fi
}
megabytes() { isNumber "$1" && awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }' || echo "-"; }
ratio() {
  if isNumber "$1" && isNumber "$2" && (($2 > 0)); then
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
  else
    echo "-"
  fi
}
# Marks a figure that misses its target with "!".
marked() { awk -v x="$1" -v limit="$2" 'BEGIN { printf "%s%s", x, (x != "-" && x + 0 > limit) ? "!" : "" }'; }

printRow() {
  printf '%-12s %-6s %11s %8s %10s | %8s %8s %8s | %8s %8s | %8s %8s | %7s %7s %7s' "${@:1:15}"
  [[ -n $before ]] && printf ' | %8s %8s' "${@:16:2}"
  printf ' | %s\n' "${18}"
}

mismatches=0
warningsExpected=0
# "program family variant" -> set once that program ran out of time or came close to it; its
# larger sizes are skipped, since doubling the input would only run into the timeout.
declare -A givenUp

# Sets the program's median and peak; the median is "" when the run ran out of time and
# "skip" when it was not made. Reports a failed run or a wrong output loudly.
measureProgram() {
  local key=$1 input=$2 expected=$3
  shift 3
  peakKilobytes=""
  if [[ -n ${givenUp[$key]:-} ]]; then
    medianMicros=skip
    return
  fi
  measure "$@" "$input"
  if [[ -z $medianMicros ]] || ((medianMicros > timeoutSeconds * 500000)); then
    givenUp[$key]=1
  fi
  [[ -z $medianMicros ]] && return
  local problem=$failure
  [[ -z $problem ]] && problem=$(checkOutput "$input" "$expected")
  if [[ -n $problem ]]; then
    echo "MISMATCH: $key, size $(basename "$input" .txt): $problem" | tee -a "$work/mismatches" >&2
    ((++mismatches))
  fi
}

echo "Times: median of $runs runs or more, in seconds: runs are repeated until they add up to"
echo "${BENCH_MIN_SECONDS:-0.5}s, up to $maxRuns runs; runs over ${repeatBelow}s are not repeated;"
echo "memory: peak resident set in MB; budget = 4 B x rows x attributes + input + 32 MB."
echo "tool: $tool; floor: $floor; passes (baseline): $baseline${before:+; before: $before}"
echo "'>${timeoutSeconds}s': stopped at the timeout; 'skip': not run, a smaller size took over half of it."
echo "'!' marks a missed target: tool/floor > 1.5, tool x2 > 2.2, tool MB > budget."
echo "stage: the stage of the tool's pipeline that decided (bound, closure, shared, engine)."
echo
printRow family variant size "input MB" "rows x at" "tool s" "tool MB" "budget" "floor s" \
  "floor MB" "passes s" "pass MB" "t/floor" "p/tool" "tool x2" "before s" "t/before" stage

for family in $families; do
  for variant in $variants; do
    previousTool=""
    generated=$(generatorFamily "$family")
    # A shape without this variant is left out.
    "$generator" --describe "$generated" "$variant" "$(sizesOf "$family" | cut -d' ' -f1)" \
      "$seed" >/dev/null 2>&1 || continue
    for size in $(sizesOf "$family"); do
      input=$work/$family-$variant-$size.txt
      echo "$family $variant $size ..." >&2
      "$generator" "$generated" "$variant" "$size" "$seed" >"$input" || exit 1
      read -r rows attributes verdict warnedLines < <("$generator" --describe "$generated" "$variant" "$size" "$seed")
      expected=$(verdictLine "$verdict")
      inputBytes=$(stat -c %s "$input")
      budgetKilobytes=$(((4 * rows * attributes + inputBytes) / 1024 + 32 * 1024))

      # Some shapes draw warnings by construction: the tool may write them, not the floor.
      warningsExpected=0
      measureProgram "floor $family $variant" "$input" "" "$floor"
      floorMicros=$medianMicros floorKilobytes=$peakKilobytes
      warningsExpected=$((warnedLines > 0))
      measureProgram "tool $family $variant" "$input" "$expected" "$tool"
      toolMicros=$medianMicros toolKilobytes=$peakKilobytes
      passMicros=skip passKilobytes=""
      if [[ $passesFamilies == *" $family "* ]]; then
        measureProgram "passes $family $variant" "$input" "$expected" "$baseline"
        passMicros=$medianMicros passKilobytes=$peakKilobytes
      fi
      beforeMicros=skip
      if [[ -n $before ]]; then
        measureProgram "before $family $variant" "$input" "$expected" "$before"
        beforeMicros=$medianMicros
      fi

      # Untimed: the same run again, naming the stage that decided.
      stage=$("$stager" "$input" "$work/out" 2>/dev/null | tail -n 1)

      toolMegabytes=$(megabytes "$toolKilobytes")
      isNumber "$toolKilobytes" && ((toolKilobytes > budgetKilobytes)) && toolMegabytes+="!"
      printRow "$family" "$variant" "$size" "$(megabytes $((inputBytes / 1024)))" \
        "${rows}x$attributes" "$(seconds "$toolMicros")" "$toolMegabytes" \
        "$(megabytes "$budgetKilobytes")" "$(seconds "$floorMicros")" \
        "$(megabytes "$floorKilobytes")" "$(seconds "$passMicros")" \
        "$(megabytes "$passKilobytes")" \
        "$(marked "$(ratio "$toolMicros" "$floorMicros")" 1.5)" \
        "$(ratio "$passMicros" "$toolMicros")" \
        "$(marked "$(ratio "$toolMicros" "$previousTool")" 2.2)" \
        "$(seconds "$beforeMicros")" "$(ratio "$toolMicros" "$beforeMicros")" "${stage:--}"
      previousTool=$toolMicros
      rm -f "$input"
    done
  done
done

if ((mismatches > 0)); then
  echo
  echo "MISMATCH: $mismatches run(s) failed or gave a wrong output:"
  cat "$work/mismatches"
  exit 1
fi
