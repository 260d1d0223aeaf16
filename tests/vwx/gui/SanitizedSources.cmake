# Checks that the sanitizer tree's window-test program keeps every source
# whose cases the sanitized filter selects: the whole program lists the cases
# the filter selects, with the file of each, and each of those files must be
# among the sources kolvex_sanitized_test_sources keeps. A case the
# selection missed would be left out of the sanitizer tree's run unnoticed.
# cmake -DPROGRAM=... -DWRAPPER=... -DFILTER=... -DSOURCE_DIR=... -DMODULE=... -DWORK=... -P SanitizedSources.cmake
cmake_minimum_required(VERSION 3.25)
include("${MODULE}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${WRAPPER}" "${PROGRAM}" --gtest_list_tests "--gtest_filter=${FILTER}"
                        "--gtest_output=json:${WORK}/list.json"
                RESULT_VARIABLE _result OUTPUT_QUIET ERROR_VARIABLE _errors)
if(NOT _result EQUAL 0 OR NOT EXISTS "${WORK}/list.json")
  message(FATAL_ERROR "listing the cases of ${PROGRAM} failed: ${_result}\n${_errors}")
endif()
file(READ "${WORK}/list.json" _json)

set(_listed_files)
set(_cases 0)
string(JSON _suites LENGTH "${_json}" testsuites)
math(EXPR _last_suite "${_suites} - 1")
foreach(_suite RANGE ${_last_suite})
  string(JSON _tests LENGTH "${_json}" testsuites ${_suite} testsuite)
  # The listing names every suite, those without a selected case too.
  if(_tests EQUAL 0)
    continue()
  endif()
  math(EXPR _last_test "${_tests} - 1")
  foreach(_test RANGE ${_last_test})
    string(JSON _file GET "${_json}" testsuites ${_suite} testsuite ${_test} file)
    # The compiler names a source as its command line did, relative to the
    # build tree where ccache rewrote it: the folder's sources are told
    # apart by name.
    get_filename_component(_file "${_file}" NAME)
    list(APPEND _listed_files "${_file}")
    math(EXPR _cases "${_cases} + 1")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _listed_files)
if(_cases EQUAL 0)
  message(FATAL_ERROR "the filter selects no case of ${PROGRAM}")
endif()

file(GLOB _sources "${SOURCE_DIR}/*.cpp")
kolvex_sanitized_test_sources(_kept FILTER "${FILTER}" SOURCES ${_sources})
list(TRANSFORM _kept REPLACE "^.*/" "" OUTPUT_VARIABLE _kept_names)
set(_missed ${_listed_files})
list(REMOVE_ITEM _missed ${_kept_names})
if(_missed)
  string(JOIN "\n  " _missed_text ${_missed})
  message(FATAL_ERROR "the sanitizer tree's program leaves out sources with sanitized cases:\n  ${_missed_text}")
endif()
list(LENGTH _listed_files _files)
message(STATUS "${_cases} sanitized cases in ${_files} sources, all kept")
