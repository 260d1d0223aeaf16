#!/usr/bin/env bash
# check-header.sh BUILD_DIR SOURCE_DIR CC CXX SANITIZER_FLAGS [UI_LIBRARY]
# Installs the SDK component into a fresh directory and checks the header
# and the exported names there; fails naming the first thing that is wrong.
set -euo pipefail
build_dir=$1
source_dir=$2
cc=$3
cxx=$4
read -r -a sanitizer_flags <<< "$5"
ui_library=${6:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "header check: $*" >&2
  exit 1
}

cmake --install "$build_dir" --component sdk --prefix "$work/prefix" > /dev/null
include_dir=$work/prefix/include
library=$work/prefix/lib/libkolvex-sdk.so
header=$include_dir/kolvex-sdk.h
[ -f "$header" ] || fail "kolvex-sdk.h is not installed"
[ -f "$library" ] || fail "libkolvex-sdk.so is not installed"

# A strict C99 program against the installed header and library.
"$cc" -std=c99 -pedantic -Wall -Wextra -Wstrict-prototypes -Werror "${sanitizer_flags[@]}" \
  -I"$include_dir" "$source_dir/header-check.c" -L"$work/prefix/lib" -lkolvex-sdk \
  -Wl,-rpath,"$work/prefix/lib" -o "$work/header-check"
KOLVEX_TRACE_FILE="$work/trace.txt" "$work/header-check"

# The header as C++17, alone and included twice.
printf '#include "kolvex-sdk.h"\n' > "$work/once.cpp"
printf '#include "kolvex-sdk.h"\n#include "kolvex-sdk.h"\nint main() { return kvxSuccess; }\n' > "$work/twice.cpp"
"$cxx" -std=c++17 -Wall -Wextra -Werror -fsyntax-only -I"$include_dir" "$work/once.cpp"
"$cxx" -std=c++17 -Wall -Wextra -Werror -I"$include_dir" "$work/twice.cpp" -o "$work/twice"

# Nothing of the toolkit or of C++ outside the __cplusplus guards.
outside=$(awk '/^#ifdef __cplusplus/ { inside = 1; next } inside && /^#endif/ { inside = 0; next } !inside' "$header")
if grep -nE '#include <wx|\bnamespace\b|\bclass\b|\bbool\b' <<< "$outside"; then
  fail "C++ or toolkit names outside the __cplusplus guards"
fi

# Only KVX_ names, without a version node.
# A library's exports are its global and weak dynamic symbols; a local one
# (lower-case type, but for "u", a unique global) is in the table only for
# its own relocations and binds nothing outside.
exported() { nm -D --defined-only "$1" | awk '$2 ~ /^([A-Z]|u)$/ { print $3 }' | sort; }
sdk_names=$(exported "$library")
[ -n "$sdk_names" ] || fail "libkolvex-sdk exports nothing"
if grep -v '^KVX_' <<< "$sdk_names"; then
  fail "libkolvex-sdk exports names beyond KVX_*"
fi
if readelf --version-info "$library" | grep -q "Version definition"; then
  fail "libkolvex-sdk has a version node"
fi

# Every prototype of the header is defined in both libraries.
declared=$(grep -v '^#' "$header" | grep -oE '\bKVX(SERVER)?_[A-Za-z0-9_]+ *\(' | tr -d ' (' | sort -u)
[ -n "$declared" ] || fail "the header declares no export"
for name in $declared; do
  grep -qx "$name" <<< "$sdk_names" || fail "$name is declared but not defined in libkolvex-sdk"
done
if [ -n "$ui_library" ]; then
  ui_names=$(exported "$ui_library")
  if grep -vE '^(KVXUI_|KVX_|kvxui_probe_install$|kvxui_probe_state$)' <<< "$ui_names"; then
    fail "libkolvex-ui exports names beyond KVXUI_*, KVX_* and the start-up probe's two"
  fi
  [ "$(grep '^KVX_' <<< "$ui_names")" = "$sdk_names" ] || fail "libkolvex-ui's KVX_ names differ from libkolvex-sdk's"
  for name in $declared; do
    grep -qx "$name" <<< "$ui_names" || fail "$name is declared but not defined in libkolvex-ui"
  done
fi
echo "header check: passed ($(wc -w <<< "$declared") exports)"
