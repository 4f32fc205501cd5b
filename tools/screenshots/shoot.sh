#!/usr/bin/env bash
# Takes a screenshot of every screen at a few window sizes, to look at after a change of the UI.
#   tools/screenshots/shoot.sh [OUT_DIR] [SCRIPT...]     (default: build/screenshots, every *.shots)
# SIZES picks the window sizes (default "854x480 1280x720 2400x1080"), BINARY the game binary.
# Each *.shots file is an automation script whose `screenshot` paths start with @OUT@; a first line
# "# args: ..." adds options. Runs offscreen: no display needed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=${BINARY:-build/stuntline}
out=${1:-build/screenshots}
shift || true
scripts=("$@")
[ ${#scripts[@]} -gt 0 ] || scripts=("$here"/*.shots)
sizes=${SIZES:-"854x480 1280x720 2400x1080"}
status=0
for size in $sizes; do
    dir="$out/$size"
    mkdir -p "$dir"
    for script in "${scripts[@]}"; do
        data=$(mktemp -d)
        args=$(sed -n '1s/^# args: //p' "$script")
        # shellcheck disable=SC2086
        if ! sed "s#@OUT@#$dir#g" "$script" |
            SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=${LP_NUM_THREADS:-4} "$binary" --data-dir "$data" --window-size "$size" \
                $args --script - >"$dir/$(basename "$script" .shots).log" 2>&1; then
            echo "FAILED: $(basename "$script") at $size (see $dir/$(basename "$script" .shots).log)"
            status=1
        fi
        rm -rf "$data"
    done
    echo "$size: $(ls "$dir"/*.png 2>/dev/null | wc -l) screenshots in $dir"
done
exit $status
