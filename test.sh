#!/usr/bin/env bash
# Installs what is missing, builds the game, the tools and the tests, and runs the tests.
# Arguments go to ctest: ./test.sh -R Tween
set -euo pipefail
cd "$(dirname "$0")"
source scripts/prepare.sh

install_packages "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
# Anew each time: play.sh may have configured the build before the test libraries were there.
cmake --preset release
build release
ctest --preset release -j "$(nproc)" "$@"
