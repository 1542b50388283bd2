#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game against a local content server, stopped
# when the game exits. With a display (DISPLAY or WAYLAND_DISPLAY) the game opens its window and
# runs until the window is closed; without one it runs headless to the main menu, lets the
# start-up's online exchanges finish and prints what they gave.
#   ./run.sh [--headless | --window] [--data DIR] [--content DIR] [--frames N] [--screenshot FILE]
# --headless never opens a window; --window fails at once, before building, without a display.
source "$(dirname "$0")/scripts/common.sh"
require_display_when_asked "$@"
install_missing_packages
configure_and_build "$BUILD_DIR"
start_content_server "$BUILD_DIR"
"$BUILD_DIR/app/safari" "$@"
