#!/usr/bin/env bash
# Runs every fuzzer of a build for a number of seconds each:
#   tests/fuzz/lauf.sh BUILD SEKUNDEN
# The fuzzers and their input lengths are those BUILD/fuzzer.txt lists; new
# inputs collect in BUILD/tests/fuzz/korpus_*, crashes in BUILD/tests/fuzz/.
set -euo pipefail
build=$(cd "$1" && pwd)
sekunden=$2
quelle=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
liste=$build/fuzzer.txt
[[ -s $liste ]] || { echo "Keine Fuzzer in $build (fehlt $liste)" >&2; exit 1; }
while read -r name max_len; do
  programm=$build/bin/$name
  [[ -x $programm ]] || { echo "Fuzzer fehlt: $programm" >&2; exit 1; }
  kurz=${name#fuzz_}
  mkdir -p "$build/tests/fuzz/korpus_$kurz"
  echo "== $name"
  "$programm" -max_total_time="$sekunden" -max_len="$max_len" -artifact_prefix="$build/tests/fuzz/" \
    "$build/tests/fuzz/korpus_$kurz" "$quelle/seeds/$kurz"
done < "$liste"
