#!/usr/bin/env bash
# Writes the two help books from help/ and puts them into the client's help
# directory: /opt/kolvex/help, unless KOLVEX_HELP_INSTALL_DIR names another.
set -euo pipefail
cd "$(dirname "$0")/.."

dest="${KOLVEX_HELP_INSTALL_DIR:-/opt/kolvex/help}"
stage="$(mktemp -d /tmp/kolvex-help.XXXXXX)"
trap 'rm -rf "$stage"' EXIT

for book in kolvex-user-guide kolvex-admin-guide; do
  cmake -DBOOK_FILE="$PWD/help/$book.book" -DPAGES_DIR="$PWD/help/$book" \
        -DTEMPLATE="$PWD/help/page.html.in" -DSTAGE_DIR="$stage/$book" \
        -DARCHIVE="$stage/$book.zip" -P cmake/KolvexHelpBook.cmake
done

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  parent="$dest"
  while [ ! -e "$parent" ]; do parent="$(dirname "$parent")"; done
  [ -w "$parent" ] || sudo=(sudo)
fi
"${sudo[@]}" install -d -m 0755 "$dest"
"${sudo[@]}" install -m 0644 "$stage/kolvex-user-guide.zip" "$stage/kolvex-admin-guide.zip" "$dest/"
echo "help books installed in $dest"
