#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game (headless unless a display is asked for).
source "$(dirname "$0")/scripts/common.sh"
install_missing_packages
configure_and_build "$BUILD_DIR"
exec "$BUILD_DIR/app/safari" "$@"
