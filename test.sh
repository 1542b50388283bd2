#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal build, then again in
# a build with AddressSanitizer and UndefinedBehaviorSanitizer (skip it with SAFARI_SKIP_SANITIZE=1).
source "$(dirname "$0")/scripts/common.sh"
install_missing_packages
configure_and_build "$BUILD_DIR"
(cd "$BUILD_DIR" && ctest --output-on-failure -j "$JOBS" --timeout 300)
if [[ -z "${SAFARI_SKIP_SANITIZE:-}" ]]; then
  SAN_DIR="${SAFARI_SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"
  configure_and_build "$SAN_DIR" -DSAFARI_SANITIZE=ON -DSAFARI_BENCHMARKS=OFF
  (cd "$SAN_DIR" && ctest --output-on-failure -j "$JOBS" --timeout 600)
fi
