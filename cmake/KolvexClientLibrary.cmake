# kolvex_add_client_library()
# libkolvex-client-internal: the client and every static library it is made
# of, taken whole into one shared library with default visibility, which the
# test programs and the window benchmarks link instead of the archives. Six
# programs each carried a copy of the whole client (a sanitizer tree spent
# 1.6 GB on them), and a change to one client source relinked every copy.
# Nothing is installed from it; the deliverable stays libkolvex-ui with its
# version script.
#
# Every archive the client pulls from is taken whole, so that a program
# linking the library never pulls a member of one of them again: two copies
# of one global in a program and the library would be two objects (and the
# address sanitizer reports them as an ODR violation). A program that names
# one of them anyway (through a library of its own) takes nothing from it:
# every symbol is already defined by the library.
function(kolvex_add_client_library)
  set(_whole kolvex-vwx kolvex-merge-tool kolvex-connection kolvex-vwx-diffdata kolvex-vwx-events
             kolvex-vwx-treelist kolvex-annotate-tool kolvex-merge-model)
  set(_source "${CMAKE_BINARY_DIR}/kolvex-client-internal.cpp")
  file(CONFIGURE OUTPUT "${_source}" CONTENT "// libkolvex-client-internal is the client's archives as a whole.\n")
  add_library(kolvex-client-internal SHARED "${_source}")
  # The archives are named by file, ahead of the objects: CMake refuses one
  # archive linked whole and, through another's dependencies, plainly in one
  # link, and these archives depend on each other.
  set(_files)
  foreach(_archive IN LISTS _whole)
    list(APPEND _files "$<TARGET_FILE:${_archive}>")
  endforeach()
  target_link_options(kolvex-client-internal PRIVATE "LINKER:--whole-archive" ${_files} "LINKER:--no-whole-archive")
  add_dependencies(kolvex-client-internal ${_whole})
  # Named as options, the archives are no dependencies of the link to the
  # build tool: each is made one, so that a changed archive links the
  # library again.
  foreach(_file IN LISTS _files)
    set_property(TARGET kolvex-client-internal APPEND PROPERTY LINK_DEPENDS "${_file}")
  endforeach()
  # What the archives need beyond themselves (wx, GTK, the core library):
  # for the library's link and its consumers'. The consumers also take the
  # archives' include paths and definitions, but not the archives: a program
  # that named an archive would be linked again at every change to it.
  set(_needs)
  foreach(_archive IN LISTS _whole)
    get_target_property(_deps ${_archive} INTERFACE_LINK_LIBRARIES)
    foreach(_dep IN LISTS _deps)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _named "${_dep}")
      if(_dep AND NOT _named IN_LIST _whole)
        list(APPEND _needs "${_dep}")
      endif()
    endforeach()
    target_include_directories(kolvex-client-internal INTERFACE $<TARGET_PROPERTY:${_archive},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(kolvex-client-internal INTERFACE $<TARGET_PROPERTY:${_archive},INTERFACE_COMPILE_DEFINITIONS>)
  endforeach()
  list(REMOVE_DUPLICATES _needs)
  target_link_libraries(kolvex-client-internal PUBLIC ${_needs})
  target_link_options(kolvex-client-internal PRIVATE "LINKER:--no-undefined")
  set_target_properties(kolvex-client-internal PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
endfunction()
