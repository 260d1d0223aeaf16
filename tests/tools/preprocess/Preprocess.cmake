# The golden cases of the file view preparation: one CTest test per
# cases/NAME.args, run by RunCase.cmake through kvx-preprocess.
include_guard(GLOBAL)
file(GLOB _preprocess_cases CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/cases/*.args")
foreach(_case IN LISTS _preprocess_cases)
  get_filename_component(_name "${_case}" NAME_WE)
  add_test(NAME preprocess-case-${_name}
           COMMAND "${CMAKE_COMMAND}" "-DTOOL=$<TARGET_FILE:kvx-preprocess>"
                   "-DCASES=${CMAKE_CURRENT_LIST_DIR}/cases" "-DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}" "-DNAME=${_name}"
                   "-DTEMP=${CMAKE_CURRENT_BINARY_DIR}/preprocess-${_name}"
                   -P "${CMAKE_CURRENT_LIST_DIR}/RunCase.cmake")
  set_tests_properties(preprocess-case-${_name} PROPERTIES LABELS headless)
endforeach()
