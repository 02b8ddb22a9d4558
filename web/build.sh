#!/usr/bin/env bash
# Builds the page with Debian's emscripten: web/build.sh [BUILD_DIR] (default build-web).
# The page lands in BUILD_DIR/web/page/; open BUILD_DIR/web/page/index.html in a browser.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build-web}")"

# Debian ships emscripten with a frozen, empty cache of system libraries: build them once into
# a cache of this build's own (about 1.5 minutes on 8 cores), or into the folder that
# LOSSLESS_JOIN_EM_CACHE names, which several builds can share. Emscripten's JavaScript tools
# need the acorn modules of Debian's node-acorn, which a node from elsewhere does not look in.
export EM_CACHE="${LOSSLESS_JOIN_EM_CACHE:-$build/emscripten-cache}"
export EM_FROZEN_CACHE=
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
# The page is a build tree of its own: run from a native build's make, it must not inherit
# that make's flags, whose job server a custom command cannot reach.
unset MAKEFLAGS MFLAGS MAKELEVEL
cmake --build "$build" -j4 --target page
echo "page: $build/web/page/index.html"
