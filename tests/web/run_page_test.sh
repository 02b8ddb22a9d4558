#!/usr/bin/env bash
# The page's browser test, as CTest runs it: builds the page into BUILD_DIR (web/build.sh; a
# no-op when it is up to date) and drives it in headless Chromium against the two tools.
#   run_page_test.sh BUILD_DIR EXPLAIN_TOOL LOSSLESS_JOIN_TOOL
# Exits 77 (skipped) when playwright-core is not installed: `npm ci` in tests/web/ installs it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ ! -d "$here/node_modules/playwright-core" ]; then
  echo "playwright-core not installed: run 'npm ci' in $here; page test skipped"
  exit 77
fi
build="$1"
"$here/../../web/build.sh" "$build" >"$build.log" 2>&1 || { cat "$build.log"; exit 1; }
node "$here/page_test.mjs" "$build/web/page/index.html" "$2" "$3" "$build"
echo "screenshot: $build/page.png"
