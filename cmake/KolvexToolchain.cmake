# Compiler settings shared by every target of the project.
option(KOLVEX_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
option(KOLVEX_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)
option(KOLVEX_BUILD_TESTS "Build the tests" ON)
option(KOLVEX_BUILD_BENCH "Build the benchmarks" ON)
option(KOLVEX_SANITIZE_FULL_DEBUG_INFO "Full debug info in the sanitizer and fuzz trees, not line tables only" OFF)

# ccache caches a compilation that uses a precompiled header only when it
# is told to overlook the header's defines, its time macros and the fresh
# timestamps of the header file itself; the launcher says so, so that a
# machine without a ccache configuration of its own caches those compiles
# too.
#
# Paths under the source root are hashed relative to it, and the working
# directory not at all, so that a fresh clone of the same commit elsewhere
# on the machine (CI's, or a second worktree) hits what the first build
# cached. The cache is bounded so that it fits beside the build trees.
#
# ccache hashes the locale variables too, since they change the language of
# the compiler's messages; the test command unsets them, a developer's shell
# has them set, so each cached the other's compiles apart (CI's run from a
# fresh clone hit 2 of 4,987 compiles after a build of the same sources in
# a shell with LANG=C.UTF-8). The launcher takes them away for every
# compile: the messages come in the compiler's own words either way.
#
# The root is the repository's, also for the fuzz targets' project of its
# own under tests/fuzz: with that project's folder as the root, every source
# of the libraries it builds lay outside it and was hashed with its
# absolute path, so no fuzz compile of one clone ever served another.
find_program(KOLVEX_CCACHE ccache)
get_filename_component(_kolvex_repository_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(KOLVEX_CCACHE)
  set(_kolvex_launcher /usr/bin/env -u LANG -u LC_ALL -u LC_CTYPE -u LC_MESSAGES
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      "CCACHE_BASEDIR=${_kolvex_repository_root}" CCACHE_NOHASHDIR=1 CCACHE_COMPRESS=1 CCACHE_MAXSIZE=8G
      "${KOLVEX_CCACHE}")
  set(CMAKE_C_COMPILER_LAUNCHER ${_kolvex_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_kolvex_launcher})
endif()
# A definition that holds a path of this checkout would still make each
# compile it reaches differ from another clone's: such definitions are
# narrowed to the sources that use them once every target is defined.
include(KolvexPathDefinitions)
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL kolvex_narrow_path_definitions)
# clang writes the build time into a precompiled header, which would make
# every compilation that reads it a cache miss.
add_compile_options("$<$<OR:$<COMPILE_LANG_AND_ID:C,Clang>,$<COMPILE_LANG_AND_ID:CXX,Clang>>:SHELL:-Xclang -fno-pch-timestamp>")

add_compile_options(-Wall -Wextra)

# Debug info is written compressed, in objects, archives and programs alike:
# a tree of every test program held 5 GB of it uncompressed, and CI makes
# three trees on the same disk. gdb and the sanitizers' stack traces read it
# as before.
add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gz>)
add_link_options($<$<CONFIG:Debug,RelWithDebInfo>:-gz>)

# Outside the sanitizer trees, GCC writes the debug info beside each object
# (a .dwo file) rather than into it, and the links take only a small index of
# it. Two thirds of a default tree's object bytes were the relocations of the
# debug sections, which a .dwo file does not need, and every program and
# shared library carried a second copy of its objects' debug info: the
# default tree took 2.7 GB with it in the objects, 1.8 GB without. gdb finds the .dwo files
# where the build left them. The sanitizer trees keep it in the objects, so
# that their reports name inlined frames whatever reads them.
if(NOT KOLVEX_SANITIZE AND NOT KOLVEX_SANITIZE_THREAD)
  add_compile_options("$<$<AND:$<CONFIG:Debug,RelWithDebInfo>,$<OR:$<COMPILE_LANG_AND_ID:C,GNU>,$<COMPILE_LANG_AND_ID:CXX,GNU>>>:-gsplit-dwarf>")
endif()

# GCC collects its own heap from the first 128 MB on, and a source that
# includes the toolkit or gtest through a precompiled header is past that
# before it has parsed a line of its own: most compiles ran the collector
# several times for little garbage (the heaviest 30 library sources took
# 5 % less CPU without it, the heaviest 20 test sources 9 % less). From
# 512 MB on it collects as before; those sources' compiles took 0-120 MB
# more memory at their peak (860 MB for the largest).
add_compile_options("$<$<OR:$<COMPILE_LANG_AND_ID:C,GNU>,$<COMPILE_LANG_AND_ID:CXX,GNU>>:SHELL:--param=ggc-min-heapsize=524288>")

# Static archives are thin: they name their objects where the build left
# them instead of holding a copy (a sixth of a default tree's object bytes
# again). Nothing installs an archive.
foreach(_lang C CXX)
  set(CMAKE_${_lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${_lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

if(KOLVEX_SANITIZE)
  set(_kolvex_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_compile_options(${_kolvex_san})
  add_link_options(${_kolvex_san})
  # clang links its sanitizers' runtime into each program by default and
  # leaves a shared library's calls into it unresolved, which the shared
  # libraries' --no-undefined refuses; GCC links a shared runtime. With
  # clang the tree takes its shared runtime too, found where the compiler
  # keeps it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" --print-runtime-dir
                    OUTPUT_VARIABLE _kolvex_san_runtime_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
    # Programs that the tests build themselves link with the same flags.
    set(KOLVEX_SANITIZE_RUNTIME_LINK_FLAGS -shared-libasan "-Wl,-rpath,${_kolvex_san_runtime_dir}")
    add_link_options(${KOLVEX_SANITIZE_RUNTIME_LINK_FLAGS})
    # The sources that behave differently under the address sanitizer (pools
    # that would hide a use after free, memory figures that would count the
    # sanitizer's own) ask GCC's macro for it, which this clang does not
    # define.
    add_compile_definitions(__SANITIZE_ADDRESS__=1)
  endif()
  # The sanitizers' reports need line tables and function names, no more
  # (-g1). Full debug info and its relocations took a seventh of the
  # sanitizer tree, the largest tree of a CI run (2.9 GB against 2.5 GB for
  # the libraries and test-vwx-gui); most of the rest is the checks' own
  # data, a record per check site with a pointer to its file's name.
  # KOLVEX_SANITIZE_FULL_DEBUG_INFO=ON keeps the full debug info, for
  # stepping through the tree in a debugger.
  if(NOT KOLVEX_SANITIZE_FULL_DEBUG_INFO)
    add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
  endif()
  # Unoptimised, every check site keeps its own check and record, and every
  # value its trip through the stack: the sanitizer tree was the largest of
  # a CI run by far. At -O1 the compiler drops the checks it can prove
  # redundant and keeps values in registers; the frame pointers above and
  # the line tables still give each report its inlined frames and file:line.
  # OFF builds it at -O0, for stepping through it in a debugger; each cold
  # compile takes about a fifth less time there with GCC, the tree a quarter
  # more disk. The asan preset builds with clang at -O0 (OFF): its
  # instrumented compiles of a sample of 40 of the heaviest sources took
  # 98 CPU s there, 170 s at -O1, against 257 s with GCC at -O1, its -O0
  # objects are no larger than GCC's -O1 ones, and the sanitizer suite took
  # about as long on it as on GCC's -O1 tree (651 s against 636 s, the two
  # run side by side).
  option(KOLVEX_SANITIZE_OPTIMIZE "Optimise the sanitizer build's Debug code (-O1)" ON)
  if(KOLVEX_SANITIZE_OPTIMIZE)
    add_compile_options($<$<CONFIG:Debug>:-O1>)
  endif()
endif()
# A test program's own objects are needed only to link it. CI's sanitizer
# tree builds once and runs its tests, and while it was whole it was the
# run's largest moment on disk (the test programs' objects were the most of
# it), so there they go as soon as their program is linked
# (kolvex_add_test). On in a sanitizer tree configured for a run that prunes
# its trees (KOLVEX_PRUNE_BUILD_TREES=1, set by .ci/run); a developer's tree
# keeps them, or every build would compile its tests again.
set(_kolvex_drop_default OFF)
if(KOLVEX_SANITIZE AND "$ENV{KOLVEX_PRUNE_BUILD_TREES}" STREQUAL "1")
  set(_kolvex_drop_default ON)
endif()
option(KOLVEX_DROP_LINKED_OBJECTS "Remove a test program's objects once it is linked" ${_kolvex_drop_default})

if(KOLVEX_SANITIZE_THREAD)
  if(KOLVEX_SANITIZE)
    message(FATAL_ERROR "the address and the thread sanitizer cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Our own code is kept free of warnings; third-party headers are included as
# system headers so that their warnings do not count against it. Both
# compilers' warnings are kept at none: GCC's in every developer's tree and
# CI's default tree, clang's in the sanitizer tree. clang warns of things GCC
# 12 does not (a derived class's function hiding a base class's overload,
# an unused private field), and GCC 13 warns of the first too, so a warning
# clang alone gives is a later build break and fails the sanitizer tree now.
# The fuzz targets' project, also built with clang, keeps its own (empty)
# version of this function.
function(kolvex_strict_warnings target)
  target_compile_options(${target} PRIVATE
    $<$<OR:$<COMPILE_LANG_AND_ID:C,GNU,Clang>,$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>>:-Werror>)
endfunction()

# The linker. A change to one client source relinks every program that takes
# the client's archive whole: the client and its shared library, five test
# programs and the window benchmark. The system's default linker took about
# 10 s for each of those (test-vwx-gui, measured alone), lld 2.6 s and gold
# 6.7 s; tools/packages.sh installs lld. KOLVEX_USE_LLD=OFF links with the
# compiler's default.
option(KOLVEX_USE_LLD "Link with lld when it is installed" ON)
find_program(KOLVEX_LLD ld.lld)
# In the sanitizer tree a third of each program and shared library was the
# loader's relocation records (830 MB of a 6.0 GB tree): every check site
# has a record of the checks' own holding pointers, and each pointer took
# 24 bytes more to tell the loader where to fix it up. The system's linker
# packs those records into a bitmap (-z pack-relative-relocs, read by the C
# library since 2.36). lld 14 packs them too, but without the version
# requirement that this C library then insists on, so that its programs do
# not start; so the sanitizer tree links with the system's linker, about
# twice lld's time for each link.
if(KOLVEX_SANITIZE)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=bfd;LINKER:-z,pack-relative-relocs" KOLVEX_LINK_PACKED_RELOCATIONS)
endif()
if(KOLVEX_LINK_PACKED_RELOCATIONS)
  add_link_options(-fuse-ld=bfd LINKER:-z,pack-relative-relocs)
elseif(KOLVEX_USE_LLD AND KOLVEX_LLD)
  add_link_options(-fuse-ld=lld)
endif()
