#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test. Idempotent:
# packages already present are not fetched again.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-translations-l10n
  firebird-dev firebird3.0-server-core libfbclient2
  firebird3.0-server firebird3.0-utils
  libgtest-dev libgmock-dev
  xvfb xauth
  clang libclang-rt-dev clang-format
  poppler-utils
  fonts-liberation2
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  # firebird3.0-server would start its system service; the tests run a private server of their own
  # (tests/server/fbserver.sh), and in a container the start fails and fails the install. While the
  # packages install, services are kept from starting unless the machine already has a policy.
  policy=/usr/sbin/policy-rc.d
  own_policy=
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$policy" >/dev/null
    $SUDO chmod 755 "$policy"
    own_policy=1
  fi
  status=0
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" || status=$?
  [ -z "$own_policy" ] || $SUDO rm -f "$policy"
  [ "$status" -eq 0 ] || exit "$status"
fi
