#!/usr/bin/env bash
# Runs one fuzz target on its seed folders for a few seconds, as a test:
#   run_on_seeds.sh TARGET SECONDS [SEED_FOLDER...]
# New inputs, crash files and the target's own temporary folders go to a
# folder of this run, removed at the end. Fails when the target fails (a
# crash, a leak or a sanitizer report on a seed or on what it grew from them)
# or leaves a temporary folder of its own behind.
set -euo pipefail
target=$1
seconds=$2
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/orv_fuzz_run_XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/tmp"
seeds=()
for folder in "$@"; do
    if [ -d "$folder" ]; then
        seeds+=("$folder")
    else
        echo "seed folder $folder is missing" >&2
        exit 1
    fi
done
status=0
TMPDIR="$work/tmp" "$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=0 \
    -artifact_prefix="$work/" "$work/corpus" "${seeds[@]}" || status=$?
if [ "$status" -ne 0 ]; then
    for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
        [ -e "$crash" ] && echo "input that failed: $(basename "$crash") ($(stat -c %s "$crash") bytes)" >&2
    done
    exit "$status"
fi
left=$(find "$work/tmp" -mindepth 1 -maxdepth 1 -name 'orv_fuzz_*' | wc -l)
if [ "$left" -ne 0 ]; then
    echo "the target left $left temporary folder(s) behind" >&2
    exit 1
fi
