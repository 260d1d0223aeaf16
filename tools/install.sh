#!/usr/bin/env bash
# Installs whichever Debian packages of tools/packages.sh are missing, after
# an apt-get update; does nothing when all are there.
set -euo pipefail
cd "$(dirname "$0")/.."

source tools/packages.sh
missing=()
for package in "${kolvex_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ "${#missing[@]}" -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
