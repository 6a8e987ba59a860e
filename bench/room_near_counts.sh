#!/bin/bash
# Instructions of the room step (CRoom::SolveInterReflection: patch matrix,
# direct light of the patches, solve) of orv_room_near_bench's cases and of
# their twins half a metre further off, counted by callgrind, with the
# ratio: steady figures on a busy machine, where times are not.
#   bash bench/room_near_counts.sh [bench program] [filter]
# The program defaults to build/bench/bench/orv_room_near_bench; the filter
# keeps the cases whose name contains it.
set -eu
bench=${1:-build/bench/bench/orv_room_near_bench}
filter=${2:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
count() {
    ORV_THREADS=1 valgrind --tool=callgrind --callgrind-out-file="$out/cg" \
        --toggle-collect='CRoom::SolveInterReflection*' "$bench" once "$1" "$2" \
        >/dev/null 2>&1
    awk '/^(summary|totals):/ { print $2; exit }' "$out/cg"
}
printf '%-28s %14s %14s %7s\n' case near twin ratio
for c in $("$bench" list); do
    case $c in *"$filter"*) ;; *) continue ;; esac
    near=$(count "$c" near)
    twin=$(count "$c" twin)
    awk -v c="$c" -v a="$near" -v b="$twin" \
        'BEGIN { printf "%-28s %14d %14d %7.2f\n", c, a, b, a / b }'
done
