# Precompiled headers: what they hold, and which target takes which.
#
# A library precompiles the standard headers, the wx base headers and the
# window's header with what it brings (colours, fonts, bitmaps, images,
# icons), which two thirds of the client's sources include through their
# own headers: with it their compiles took about 5 % less CPU. All of
# <wx/wx.h> was measured to make the client's and the connection layer's
# sources slower than the base headers alone: loading the larger header
# costs more than most sources save, since each includes only a few GUI
# headers beyond the window's.
#
# The test programs share three precompiled headers (tests/precompiled), one
# for each kind of program: those that see the wx GUI, those that see wx base
# only and those without wx. Each holds gtest as well, but not gmock: no test
# mocks, and its headers made every test source load a larger header for
# nothing (the change that brings the first mock links GTest::gmock and adds
# <gmock/gmock.h> here).
#
# A precompiled header that the compiler cannot use (a flag or a define that
# differs from the one it was made with) fails the build: otherwise the
# compiler quietly parses every header again and the saving is lost without
# anyone noticing. Configure with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON to
# build without any; so every source includes what it uses itself.
#
# The sanitizer tree (the asan preset, clang) is built without them. A
# clang precompiled header holds the absolute paths of the tree it was made
# in, so ccache, which hashes the header's bytes, could never serve one
# clone's compiles that read it to another, and CI's sanitizer build from a
# fresh clone missed the cache whole; a compile without one took about a
# fifth more CPU there (clang at -O1, 40 of the heaviest sources: 203 s
# against 170 s).

set(KOLVEX_PCH_STANDARD
  <algorithm> <array> <atomic> <cerrno> <chrono> <climits> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <cwchar> <exception> <functional> <iterator> <map> <memory> <mutex> <new> <optional> <set> <stdexcept>
  <string> <thread> <type_traits> <unordered_map> <unordered_set> <utility> <vector>)

set(KOLVEX_PCH_WX_BASE
  <wx/defs.h> <wx/string.h> <wx/arrstr.h> <wx/buffer.h> <wx/strconv.h> <wx/object.h> <wx/event.h>
  <wx/thread.h> <wx/log.h> <wx/intl.h> <wx/utils.h> <wx/datetime.h> <wx/filename.h> <wx/hashmap.h>)

set(KOLVEX_PCH_WX_WINDOW <wx/window.h> <wx/image.h> <wx/icon.h>)

set(KOLVEX_PCH_WX_CORE <wx/wx.h> <wx/uiaction.h>)

set(KOLVEX_PCH_GTEST <gtest/gtest.h>)

set(KOLVEX_PCH_BENCHMARK <benchmark/benchmark.h>)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Werror=invalid-pch>)
endif()

# The package lists of the compilers and of the system headers a
# precompiled header holds. An upgraded package installs headers with the
# time stamps they were packed with, older than the precompiled header, so
# the build would go on using a header made from the old ones (the compiler
# then fails deep inside the standard headers), or one that a new compiler
# refuses; the package's list file, rewritten by every upgrade, tells the
# build to make it again.
file(GLOB KOLVEX_PCH_PACKAGE_LISTS
  /var/lib/dpkg/info/cpp-[0-9]*.list /var/lib/dpkg/info/g++-[0-9]*.list /var/lib/dpkg/info/libgcc-[0-9]*-dev:*.list
  /var/lib/dpkg/info/clang-[0-9]*.list /var/lib/dpkg/info/libclang-common-*-dev.list
  /var/lib/dpkg/info/libc6-dev:*.list /var/lib/dpkg/info/linux-libc-dev:*.list
  /var/lib/dpkg/info/libstdc++-*-dev:*.list /var/lib/dpkg/info/wx*-headers.list
  /var/lib/dpkg/info/libwxgtk*-dev:*.list /var/lib/dpkg/info/libgtest-dev:*.list)

# kolvex_precompile(target header...)
# Precompiles the headers for one target's sources, remade when their
# packages change.
function(kolvex_precompile target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  if(KOLVEX_PCH_PACKAGE_LISTS)
    get_target_property(_dir ${target} BINARY_DIR)
    set_source_files_properties("${_dir}/CMakeFiles/${target}.dir/cmake_pch.hxx.cxx"
      TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${KOLVEX_PCH_PACKAGE_LISTS}")
  endif()
endfunction()

# kolvex_precompile_library(target)
# The standard, wx base and window headers, precompiled for one library's
# sources.
function(kolvex_precompile_library target)
  kolvex_precompile(${target} ${KOLVEX_PCH_STANDARD} ${KOLVEX_PCH_WX_BASE} ${KOLVEX_PCH_WX_WINDOW})
endfunction()

# kolvex_precompile_library_from(target other)
# The same headers for one library's sources, taken from another library
# whose compile flags are the same: the tree holds one copy of the header
# and a build makes it once. Defines of the target's own that the headers
# do not use may differ; anything else that differs fails the build
# (-Werror=invalid-pch above).
function(kolvex_precompile_library_from target other)
  kolvex_precompile_from(${target} ${other})
endfunction()

# kolvex_precompile_from(target other)
# Any target's sources compiled with the precompiled header of another
# target whose compile flags are the same (a program's with a program's).
function(kolvex_precompile_from target other)
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${other})
endfunction()

# kolvex_precompile_client_libraries(other target...)
# The client's smaller libraries (the tools' windows and models, the diff
# data, the tree list, the SDK) are built with the client's flags, so they
# take the header `other` (the connection layer's) already makes, instead
# of each parsing the standard and wx base headers again in every source:
# they were a sixth of the library sources' compile time without one.
# A library that `other` itself links cannot take its header: the build of
# the header would wait on the library that waits on it.
function(kolvex_precompile_client_libraries other)
  foreach(_target IN LISTS ARGN)
    if(TARGET ${_target})
      kolvex_precompile_from(${_target} ${other})
    endif()
  endforeach()
endfunction()

# kolvex_precompile_standard(target)
# The standard headers alone, for a library without wx (the local server's).
function(kolvex_precompile_standard target)
  kolvex_precompile(${target} ${KOLVEX_PCH_STANDARD})
endfunction()

# kolvex_precompile_bench(target)
# The benchmark programs' header: the standard headers with the streams and
# <filesystem> the benchmarks' folders use, all of <wx/wx.h> (the window
# benchmarks open the client's windows) and Google Benchmark's header, which
# nearly every benchmark source includes.
function(kolvex_precompile_bench target)
  kolvex_precompile(${target} ${KOLVEX_PCH_STANDARD} <fstream> <sstream> <filesystem> ${KOLVEX_PCH_WX_BASE}
                    <wx/wx.h> ${KOLVEX_PCH_BENCHMARK})
endfunction()

# The wx libraries with GUI classes; wx::base, wx::net and wx::xml are the others.
set(_kolvex_wx_gui_targets wx::core wx::adv wx::html wx::aui wx::xrc wx::stc wx::richtext wx::propgrid)

# kolvex_wx_reach(out item...)
# Sets out to CORE when the compilations of a program linking the given items
# see the wx GUI headers, to BASE when they see wx base only, and to NONE
# without wx. It follows the usage requirements through the libraries'
# interfaces; a library linked only privately (LINK_ONLY) passes on no
# headers, so it is not followed.
function(kolvex_wx_reach out)
  set(_todo ${ARGN})
  set(_seen "")
  set(_reach NONE)
  while(_todo)
    list(POP_FRONT _todo _item)
    if(_item MATCHES "^\\$<LINK_LIBRARY:[^,>]+,(.*)>$")
      string(REPLACE "," ";" _inner "${CMAKE_MATCH_1}")
      list(APPEND _todo ${_inner})
      continue()
    endif()
    if(_item MATCHES "^\\$<" OR _item MATCHES "^::@" OR _item IN_LIST _seen OR NOT TARGET "${_item}")
      continue()
    endif()
    list(APPEND _seen "${_item}")
    if(_item IN_LIST _kolvex_wx_gui_targets)
      set(_reach CORE)
      break()
    elseif(_item STREQUAL "wx::base" OR _item STREQUAL "wx::net" OR _item STREQUAL "wx::xml")
      set(_reach BASE)
    endif()
    get_target_property(_deps "${_item}" INTERFACE_LINK_LIBRARIES)
    if(_deps)
      list(APPEND _todo ${_deps})
    endif()
  endwhile()
  set(${out} ${_reach} PARENT_SCOPE)
endfunction()

# kolvex_precompile_test(target item...)
# Gives a test program the shared precompiled header that matches what its
# linked items (kolvex_add_test's LIBS) let it see.
function(kolvex_precompile_test target)
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS OR NOT TARGET kolvex-test-pch-none)
    return()
  endif()
  kolvex_wx_reach(_reach ${ARGN})
  string(TOLOWER "${_reach}" _kind)
  set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM kolvex-test-pch-${_kind})
endfunction()
