# kolvex_add_test(name SOURCES ... LIBS ... [LABELS ...])
# Builds one GoogleTest program and registers its cases with CTest. Headless
# tests carry the "headless" label, which the sanitizer configuration runs.
function(kolvex_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS headless)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  kolvex_strict_warnings(${name})
  gtest_discover_tests(${name}
    PROPERTIES LABELS "${ARG_LABELS}"
               ENVIRONMENT "LANG=C.UTF-8;LC_ALL="
    DISCOVERY_TIMEOUT 60)
endfunction()
