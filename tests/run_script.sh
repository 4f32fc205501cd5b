#!/usr/bin/env bash
# Plays one automation script headless on a fresh data folder. A first line "# args: ..." adds options.
set -euo pipefail
binary=$1 script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=$(sed -n '1s/^# args: //p' "$script")
# shellcheck disable=SC2086
"$binary" --headless --data-dir "$data" $args --script "$script"
