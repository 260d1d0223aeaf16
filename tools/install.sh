#!/usr/bin/env bash
# Installs whichever Debian packages of tools/packages.sh are missing, after
# an apt-get update, and the help books.
set -euo pipefail
cd "$(dirname "$0")/.."

source tools/packages.sh
missing=()
for package in "${kolvex_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The help books, once the packages (cmake among them) are there.
bash tools/install-help.sh
