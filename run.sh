#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game (headless unless a display is asked for)
# against a local content server, stopped when the game exits.
source "$(dirname "$0")/scripts/common.sh"
install_missing_packages
configure_and_build "$BUILD_DIR"
start_content_server "$BUILD_DIR"
"$BUILD_DIR/app/safari" "$@"
