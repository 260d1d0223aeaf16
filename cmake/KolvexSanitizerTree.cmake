# What the sanitizer tree builds. Its test preset runs the headless tests and
# the sanitized window tests, a filtered part of the window-test programs'
# cases; every instrumented object costs it compile time and disk, so it
# builds the programs and the test sources those tests run, and no more.

# kolvex_not_in_sanitizer_tree(target...)
# Leaves programs that no test of the sanitizer tree runs out of its build
# (they stay targets, so a developer can still build one by name there). The
# other trees build them as before.
function(kolvex_not_in_sanitizer_tree)
  if(KOLVEX_SANITIZE)
    set_target_properties(${ARGN} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

# kolvex_filter_to_regex(out pattern)
# One positive pattern of a GoogleTest filter ('*' any text, '?' one
# character) as an anchored CMake regular expression.
function(kolvex_filter_to_regex out pattern)
  string(REGEX REPLACE "([][.+^$|()\\\\{}])" "\\\\\\1" _regex "${pattern}")
  string(REPLACE "*" ".*" _regex "${_regex}")
  string(REPLACE "?" "." _regex "${_regex}")
  set(${out} "^${_regex}$" PARENT_SCOPE)
endfunction()

# _kolvex_source_test_names(out source instantiations)
# The full names a source's test macros give, as a filter sees them: a test
# "Suite.Name", a parameterised one "Prefix/Suite.Name/0" for each prefix that
# instantiates its suite ("Suite.Name/0" without one), a typed one
# "Suite/0.Name". instantiations holds "Prefix/Suite" entries.
set(_KOLVEX_ID "[A-Za-z0-9_]+")
set(_KOLVEX_SPACE "[ \t\r\n]*")
function(_kolvex_source_test_names out source instantiations)
  file(READ "${source}" _text)
  string(REGEX MATCHALL "(^|\n)[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(${_KOLVEX_SPACE}${_KOLVEX_ID}${_KOLVEX_SPACE},${_KOLVEX_SPACE}${_KOLVEX_ID}"
         _macros "${_text}")
  set(_names)
  foreach(_macro IN LISTS _macros)
    string(REGEX REPLACE "^[ \t\r\n]*([A-Z_]+)\\(${_KOLVEX_SPACE}(${_KOLVEX_ID})${_KOLVEX_SPACE},${_KOLVEX_SPACE}(${_KOLVEX_ID})$"
           "\\1;\\2;\\3" _parts "${_macro}")
    list(GET _parts 0 _kind)
    list(GET _parts 1 _suite)
    list(GET _parts 2 _case)
    if(_kind MATCHES "^TEST(_F)?$")
      list(APPEND _names "${_suite}.${_case}")
    elseif(_kind MATCHES "^TYPED_TEST$")
      list(APPEND _names "${_suite}/0.${_case}")
    else()
      set(_found OFF)
      foreach(_instance IN LISTS instantiations)
        if(_instance MATCHES "^(.*)/${_suite}$")
          set(_found ON)
          if(CMAKE_MATCH_1 STREQUAL "")
            set(_typed_prefix "")
          else()
            set(_typed_prefix "${CMAKE_MATCH_1}/")
          endif()
          if(_kind MATCHES "^TEST_P$")
            list(APPEND _names "${_typed_prefix}${_suite}.${_case}/0")
          else()
            list(APPEND _names "${_typed_prefix}${_suite}/0.${_case}")
          endif()
        endif()
      endforeach()
      if(NOT _found)
        # Instantiated nowhere the sources tell: kept, rather than guessed
        # away.
        list(APPEND _names "*")
      endif()
    endif()
  endforeach()
  set(${out} "${_names}" PARENT_SCOPE)
endfunction()

# _kolvex_instantiations(out source...)
# "Prefix/Suite" for each suite the sources instantiate.
function(_kolvex_instantiations out)
  set(_all)
  foreach(_source IN LISTS ARGN)
    file(READ "${_source}" _text)
    string(REGEX MATCHALL "INSTANTIATE_(TEST_SUITE|TYPED_TEST_SUITE|TEST_CASE|TYPED_TEST_CASE)_P\\(${_KOLVEX_SPACE}[A-Za-z0-9_]*${_KOLVEX_SPACE},${_KOLVEX_SPACE}${_KOLVEX_ID}"
           _macros "${_text}")
    foreach(_macro IN LISTS _macros)
      string(REGEX REPLACE "^[A-Z_]+\\(${_KOLVEX_SPACE}([A-Za-z0-9_]*)${_KOLVEX_SPACE},${_KOLVEX_SPACE}(${_KOLVEX_ID})$"
             "\\1/\\2" _instance "${_macro}")
      list(APPEND _all "${_instance}")
    endforeach()
  endforeach()
  set(${out} "${_all}" PARENT_SCOPE)
endfunction()

# kolvex_sanitized_test_sources(out FILTER filter SOURCES source...)
# The sources of a window-test program that a sanitized run with this filter
# needs: each source with a test the filter selects, and each source without
# tests (the fixtures and helpers), whichever tests use them. A source whose
# tests the filter never selects is left out. The selection reads the
# sources, so the sanitizer tree configures again when one of them changes.
function(kolvex_sanitized_test_sources out)
  cmake_parse_arguments(ARG "" "FILTER" "SOURCES" ${ARGN})
  # Only the positive patterns matter here: a negative one can only narrow
  # what a kept source runs.
  string(REGEX REPLACE "-.*$" "" _positive "${ARG_FILTER}")
  string(REPLACE ":" ";" _patterns "${_positive}")
  set(_regexes)
  foreach(_pattern IN LISTS _patterns)
    kolvex_filter_to_regex(_regex "${_pattern}")
    list(APPEND _regexes "${_regex}")
  endforeach()
  set(_files)
  foreach(_source IN LISTS ARG_SOURCES)
    if(_source MATCHES "\\.cpp$")
      list(APPEND _files "${_source}")
    endif()
  endforeach()
  _kolvex_instantiations(_instantiations ${_files})
  set(_kept)
  foreach(_source IN LISTS ARG_SOURCES)
    if(NOT _source MATCHES "\\.cpp$")
      list(APPEND _kept "${_source}")
      continue()
    endif()
    if(NOT CMAKE_SCRIPT_MODE_FILE)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_source}")
    endif()
    _kolvex_source_test_names(_names "${_source}" "${_instantiations}")
    set(_keep OFF)
    if(NOT _names)
      set(_keep ON)
    endif()
    foreach(_name IN LISTS _names)
      if(_name STREQUAL "*")
        set(_keep ON)
      endif()
      foreach(_regex IN LISTS _regexes)
        if(_name MATCHES "${_regex}")
          set(_keep ON)
          break()
        endif()
      endforeach()
      if(_keep)
        break()
      endif()
    endforeach()
    if(_keep)
      list(APPEND _kept "${_source}")
    endif()
  endforeach()
  set(${out} "${_kept}" PARENT_SCOPE)
endfunction()
