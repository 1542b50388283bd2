#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
source "$(dirname "$0")/scripts/common.sh"
install_missing_packages
configure_and_build "$BUILD_DIR"
cd "$BUILD_DIR"
ctest --output-on-failure -j "$JOBS" --timeout 300
