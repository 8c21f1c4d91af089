#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/prepare.sh

install_packages "${GAME_PACKAGES[@]}"
build release --target harborfold
exec build/release/harborfold
