#!/usr/bin/env bash
# Wall time, peak memory and report size of lossless-join-explain on chains listed last link
# first, the input that costs the traced chase most: a pass a link, so about links^2/2
# applications in the tool's order. Usage: bench/run_explainer.sh [BUILD] (default build).
set -euo pipefail
build=${1:-build}
explain="$build/lossless-join-explain"
timed="$build/bench/run_timed"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

chain() {
  awk -v n="$1" 'BEGIN {
    for (i = 1; i <= n; i++) print "a" i ",a" (i + 1)
    print ""
    for (i = n; i >= 1; i--) print "a" i "->a" (i + 1)
  }'
}

printf '%-8s %-36s %10s %10s %12s\n' links options seconds peak_MB report_bytes
for links in 300 1000 10000; do
  chain "$links" >"$scratch/in.txt"
  for options in "" "--format json" "--no-steps" "--all-steps --all-columns"; do
    # The whole chase in order is cubic: only the small chain is followed to its end.
    [ "$links" -gt 300 ] && [[ $options == *--all-steps* ]] && continue
    # shellcheck disable=SC2086
    "$timed" 600 "$scratch/report" "$explain" $options "$scratch/in.txt" >"$scratch/out"
    read -r status micros peak <"$scratch/report"
    [ "$status" = 0 ] || echo "exit status $status: $links $options" >&2
    printf '%-8s %-36s %10.2f %10.1f %12s\n' "$links" "${options:-(defaults)}" \
      "$(echo "$micros / 1000000" | bc -l)" "$(echo "$peak / 1024" | bc -l)" \
      "$(wc -c <"$scratch/out")"
  done
done
