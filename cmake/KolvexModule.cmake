# kolvex_add_module(name [RECURSE] [EXCLUDE file.cpp ...] [EXCLUDE_DIRS dir ...] LIBS ...)
# One library per source directory, from every .cpp file in it. A module that
# holds only headers so far is an INTERFACE library with the same name, so
# its users need not change when its first source file arrives. EXCLUDE names
# sources of the directory that a library of their own builds. RECURSE takes
# the sources of every folder below too, and puts each folder that holds a
# header on the include path, so a file is included by its name wherever it
# stands; EXCLUDE_DIRS names folders that build a library of their own (their
# headers reach users through that library).
function(kolvex_add_module name)
  cmake_parse_arguments(ARG "RECURSE" "" "LIBS;EXCLUDE;EXCLUDE_DIRS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    kolvex_module_include_dirs("${CMAKE_CURRENT_SOURCE_DIR}" _include_dirs EXCLUDE_DIRS ${ARG_EXCLUDE_DIRS})
    foreach(_dir IN LISTS ARG_EXCLUDE_DIRS)
      list(FILTER _sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/")
    endforeach()
  else()
    file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    set(_include_dirs "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  foreach(_excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM _sources "${CMAKE_CURRENT_SOURCE_DIR}/${_excluded}")
  endforeach()
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${_include_dirs})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    kolvex_strict_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${_include_dirs})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# kolvex_module_include_dirs(root out [EXCLUDE_DIRS dir ...])
# The folder itself and every folder below it that holds a header: what a
# module built with RECURSE puts on its include path. A test that takes a
# module's headers without its library asks for the same list.
function(kolvex_module_include_dirs root out)
  cmake_parse_arguments(ARG "" "" "EXCLUDE_DIRS" ${ARGN})
  file(GLOB_RECURSE _headers CONFIGURE_DEPENDS "${root}/*.h")
  set(_dirs "${root}")
  foreach(_header IN LISTS _headers)
    get_filename_component(_dir "${_header}" DIRECTORY)
    list(APPEND _dirs "${_dir}")
  endforeach()
  list(REMOVE_DUPLICATES _dirs)
  foreach(_excluded IN LISTS ARG_EXCLUDE_DIRS)
    list(FILTER _dirs EXCLUDE REGEX "^${root}/${_excluded}(/|$)")
  endforeach()
  set(${out} ${_dirs} PARENT_SCOPE)
endfunction()
