#!/usr/bin/env bash
# The Debian package end to end: builds it from the build/ folder (configured and built by
# scripts/build.sh), installs it with apt-get as a user would, and runs the installed command line:
# its version, and a demo installation created in a temporary folder (which needs the schema and
# court tables inside the binary and the embedded Firebird engine the package depends on).
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

rm -f build/tcepb_*.deb
cmake --build build --target package -j "$(nproc)" >/dev/null
deb=$(ls build/tcepb_*.deb)
echo "pacote: $deb"
dpkg-deb --field "$deb" Package Version Depends

# --reinstall: a package of the same version left by an earlier run is replaced by this one.
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --reinstall --allow-downgrades \
  --no-install-recommends "$PWD/$deb" >/dev/null

for f in /usr/bin/tcepb-cli /usr/bin/tcepb /usr/share/applications/tcepb.desktop \
         /usr/share/icons/hicolor/scalable/apps/tcepb.svg; do
  dpkg -S "$f" >/dev/null || { echo "o pacote não instalou $f" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# From a folder of its own, so that nothing of the checkout is found by accident.
(
  cd "$tmp"
  /usr/bin/tcepb-cli --version
  /usr/bin/tcepb-cli demo --create "$tmp/demo" >/dev/null
  /usr/bin/tcepb-cli demo --show "$tmp/demo" >/dev/null
  test -f "$tmp/demo/ZELT.INI" && test -f "$tmp/demo/ARQ2019/ZELT2019.FDB"
)
echo "pacote instalado e executado: $deb"
