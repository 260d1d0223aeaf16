# Which sources kolvex_sanitized_test_sources keeps for a filter, over the
# fixture sources of sanitized-sources/: one row per filter, the sources it
# must keep (the two without tests always among them).
# cmake -DMODULE=... -DSOURCE_DIR=... -P SanitizedSourcesSelection.cmake
cmake_minimum_required(VERSION 3.25)
include("${MODULE}")
file(GLOB _sources "${SOURCE_DIR}/*.cpp")

set(_always Helper Instances)
set(_rows
  "Alpha.*=Plain"
  "Beta.*=Plain"
  "Alpha.One:Gamma.*=Plain,Fixture"
  "Cases/Delta.*=Param"
  "*/Delta.Four/*=Param"
  "Other/Delta.*="
  "Epsilon/*=Typed"
  "Zeta.Six=Unselected"
  "Eta.*=Lookalike"
  "Al?ha.One-Alpha.One=Plain"
  "Nothing.*="
  "*=Plain,Fixture,Param,Typed,Unselected,Lookalike")
set(_failures)
foreach(_row IN LISTS _rows)
  string(FIND "${_row}" "=" _at REVERSE)
  string(SUBSTRING "${_row}" 0 ${_at} _filter)
  math(EXPR _at "${_at} + 1")
  string(SUBSTRING "${_row}" ${_at} -1 _wanted)
  string(REPLACE "," ";" _wanted "${_wanted}")
  list(APPEND _wanted ${_always})
  list(SORT _wanted)
  kolvex_sanitized_test_sources(_kept FILTER "${_filter}" SOURCES ${_sources})
  list(TRANSFORM _kept REPLACE "^.*/|\\.cpp$" "" OUTPUT_VARIABLE _names)
  list(SORT _names)
  if(NOT _names STREQUAL _wanted)
    string(JOIN ", " _names_text ${_names})
    string(JOIN ", " _wanted_text ${_wanted})
    list(APPEND _failures "filter \"${_filter}\": kept [${_names_text}], wanted [${_wanted_text}]")
  endif()
endforeach()
if(_failures)
  string(REPLACE ";" "\n" _failures "${_failures}")
  message(FATAL_ERROR "${_failures}")
endif()
