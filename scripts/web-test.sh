#!/usr/bin/env bash
# Runs the browser test (tests/web/web_test.mjs) or benchmark (tests/web/web_bench.mjs) against
# build-web/ in Debian's headless Chromium, driven by Playwright's playwright-core from npm (no browser
# download). Installs Chromium and the npm package first when missing.
#   scripts/web-test.sh test|bench [ARGS...]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
what="${1:-test}"
shift || true
"$ROOT/scripts/install-deps.sh" web-test
cd "$ROOT/tests/web"
if [ ! -d node_modules/playwright-core ]; then
  npm ci --silent --no-audit --no-fund
fi
case "$what" in
  test) exec node web_test.mjs "$ROOT/build-web" "$ROOT/build-web/test-shots" "$@" ;;
  # A desktop binary given relative to where the script was called from.
  bench) native="${1:-}"; shift || true
         case "$native" in ""|/*) ;; *) native="$OLDPWD/$native" ;; esac
         exec node web_bench.mjs "$ROOT/build-web" ${native:+"$native"} "$@" ;;
  *) echo "web-test.sh: test or bench" >&2; exit 2 ;;
esac
