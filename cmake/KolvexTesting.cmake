# kolvex_add_test(name SOURCES ... LIBS ... [LABELS ...])
# Builds one GoogleTest program and registers its cases with CTest. Headless
# tests carry the "headless" label, which the sanitizer configuration runs.
# Window tests ("gui") run through tools/with-display.sh, each on an X
# server of its own: several toolkits opening one X server at the same
# moment now and then fail to start at all, and tests that share a display
# share its focus, pointer and clipboard too. So they run side by side like
# the headless ones.
# LC_ALL is left as the caller has it (the test command unsets it).
# The program compiles with the shared precompiled header its LIBS call for
# (cmake/KolvexPrecompiled.cmake).
#
# Each program's cases are listed when CTest runs, not when the program is
# linked: a change to one client source relinks a dozen test programs, and
# listing the cases of each held up the build for seconds more than linking.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
# kolvex_without_regex_false_alarms(source...)
# The standard library's <regex>, instrumented by the sanitizers and
# optimised, makes GCC take a member of its own state for maybe
# uninitialised, in every source that includes it. The sanitizer tree
# leaves that warning out of those sources; the default tree, not
# instrumented, still checks them for it.
function(kolvex_without_regex_false_alarms)
  if(NOT KOLVEX_SANITIZE OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  foreach(_source IN LISTS ARGN)
    get_filename_component(_path "${_source}" ABSOLUTE)
    if(EXISTS "${_path}")
      file(STRINGS "${_path}" _regex REGEX "^#include <regex>")
      if(_regex)
        set_source_files_properties("${_source}" PROPERTIES COMPILE_OPTIONS -Wno-maybe-uninitialized)
      endif()
    endif()
  endforeach()
endfunction()

function(kolvex_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS headless)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  # A program is not linked again when only a shared library it links
  # changed (the client's, the core's): the loader binds it at start, and a
  # change to what the program itself calls recompiles its own sources.
  set_target_properties(${name} PROPERTIES LINK_DEPENDS_NO_SHARED ON)
  kolvex_strict_warnings(${name})
  kolvex_without_regex_false_alarms(${ARG_SOURCES})
  kolvex_precompile_test(${name} ${ARG_LIBS})
  if(KOLVEX_DROP_LINKED_OBJECTS)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND find "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir" -name "*.o" -delete
      VERBATIM)
  endif()
  if("gui" IN_LIST ARG_LABELS)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/tools/with-display.sh")
  endif()
  # A window test takes one of the displays of tools/ctest-resources.json,
  # which bounds how many run at once.
  set(_resources)
  if("gui" IN_LIST ARG_LABELS)
    set(_resources RESOURCE_GROUPS "displays:1")
  endif()
  gtest_discover_tests(${name}
    PROPERTIES LABELS "${ARG_LABELS}"
               ENVIRONMENT "LANG=C.UTF-8"
               ${_resources}
    DISCOVERY_TIMEOUT 60)
endfunction()

# kolvex_add_sanitized_gui_tests(name FILTER pattern)
# Registers the window tests of a program that matter under the sanitizers
# once more, labelled "gui-sanitized", which the sanitizer configuration
# runs. The toolkit keeps caches to the end of the process, so leaks are not
# checked there.
function(kolvex_add_sanitized_gui_tests name)
  cmake_parse_arguments(ARG "" "FILTER" "" ${ARGN})
  if(NOT KOLVEX_SANITIZE)
    return()
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "sanitized."
    TEST_FILTER "${ARG_FILTER}"
    PROPERTIES LABELS "gui-sanitized"
               ENVIRONMENT "LANG=C.UTF-8"
               RESOURCE_GROUPS "displays:1"
               ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0"
    DISCOVERY_TIMEOUT 60)
endfunction()
