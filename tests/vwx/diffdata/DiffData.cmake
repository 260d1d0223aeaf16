# The diff data's unit tests and its golden cases: one CTest test per
# cases/NAME.args, which runs kvx-diffdump with those arguments on NAME.left
# and NAME.right and compares its output with NAME.out.
include_guard(GLOBAL)

file(GLOB _diffdata_test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.cpp")
kolvex_add_test(test-diffdata SOURCES ${_diffdata_test_sources} LIBS kolvex-vwx-diffdata)
target_include_directories(test-diffdata PRIVATE "${PROJECT_SOURCE_DIR}/tests/core")

file(GLOB _diffdata_cases CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/cases/*.args")
foreach(_case IN LISTS _diffdata_cases)
  get_filename_component(_name "${_case}" NAME_WE)
  add_test(NAME diffdata-case-${_name}
           COMMAND "${CMAKE_COMMAND}" "-DDUMP=$<TARGET_FILE:kvx-diffdump>"
                   "-DCASES=${CMAKE_CURRENT_LIST_DIR}/cases" "-DNAME=${_name}"
                   -P "${CMAKE_CURRENT_LIST_DIR}/RunCase.cmake")
  set_tests_properties(diffdata-case-${_name} PROPERTIES LABELS headless)
endforeach()
