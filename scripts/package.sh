#!/usr/bin/env bash
# Builds Linnaro and makes its Debian package in build/package (or $LINNARO_BUILD_DIR/package).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${LINNARO_BUILD_DIR:-build}
scripts/build.sh
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$build_dir/package"
ls "$build_dir"/package/*.deb
