# Imported targets for the wxWidgets libraries, read from wx-config.
# wx::base, wx::net, wx::xml, wx::core, wx::adv, wx::html, wx::aui, wx::xrc, wx::stc,
# wx::richtext, wx::propgrid.
find_program(WX_CONFIG wx-config REQUIRED)

execute_process(COMMAND ${WX_CONFIG} --version
                OUTPUT_VARIABLE KOLVEX_WX_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE)
if(KOLVEX_WX_VERSION VERSION_LESS 3.2)
  message(FATAL_ERROR "wxWidgets 3.2 is required, found ${KOLVEX_WX_VERSION}")
endif()

execute_process(COMMAND ${WX_CONFIG} --cxxflags
                OUTPUT_VARIABLE _wx_cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(_wx_cxxflags UNIX_COMMAND "${_wx_cxxflags}")
set(_wx_includes "")
set(_wx_defines "")
set(_wx_options "")
foreach(flag IN LISTS _wx_cxxflags)
  if(flag MATCHES "^-I(.*)")
    list(APPEND _wx_includes "${CMAKE_MATCH_1}")
  elseif(flag MATCHES "^-D(.*)")
    list(APPEND _wx_defines "${CMAKE_MATCH_1}")
  else()
    list(APPEND _wx_options "${flag}")
  endif()
endforeach()

function(_kolvex_wx_target name libname)
  add_library(wx::${name} INTERFACE IMPORTED GLOBAL)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libname}
                  OUTPUT_VARIABLE _libs OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(_libs UNIX_COMMAND "${_libs}")
  set_target_properties(wx::${name} PROPERTIES
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_wx_includes}"
    INTERFACE_INCLUDE_DIRECTORIES "${_wx_includes}"
    INTERFACE_COMPILE_DEFINITIONS "${_wx_defines}"
    INTERFACE_COMPILE_OPTIONS "${_wx_options}"
    INTERFACE_LINK_LIBRARIES "${_libs}")
endfunction()

foreach(lib base net xml core adv html aui xrc stc richtext propgrid)
  _kolvex_wx_target(${lib} ${lib})
endforeach()

# The GTK underneath wxGTK, for the few settings wxWidgets has no call for
# (the program's resource name, the default writing direction).
find_package(PkgConfig REQUIRED)
pkg_check_modules(KOLVEX_GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
