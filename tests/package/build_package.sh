#!/usr/bin/env bash
# Builds the Debian package from the build folder $1 into the folder $2, afresh.
set -euo pipefail
build=$1 out=$2
rm -rf "$out"
cd "$build"
cpack -G DEB -B "$out" >"$out.log" 2>&1 || { cat "$out.log"; exit 1; }
ls "$out"/*.deb
