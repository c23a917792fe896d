#!/usr/bin/env bash
# Configures (once) and builds Linnaro into build/ (or $LINNARO_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${LINNARO_BUILD_DIR:-build}
launcher=()
# A compiler cache makes rebuilds in fresh clones cheap where one is installed.
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi
if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
fi
cmake --build "$build_dir" -j"$(nproc)"
