# Installs the desktop component of the build into a prefix of its own and
# checks what a desktop reads from it: the entry passes desktop-file-validate
# and names the program, its class and its icon, and the icon is there at 48
# and 256 pixels.
# cmake -DBUILD_DIR=... -DPREFIX=... -DVALIDATE=... -P DesktopEntry.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component desktop --prefix "${PREFIX}"
                RESULT_VARIABLE _result OUTPUT_QUIET)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${_result}")
endif()

set(_entry "${PREFIX}/share/applications/kolvex-gui.desktop")
execute_process(COMMAND "${VALIDATE}" "${_entry}" RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
if(NOT _result EQUAL 0 OR NOT _out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${_entry}: ${_result}\n${_out}")
endif()

file(STRINGS "${_entry}" _lines)
foreach(_wanted "Name=Kolvex" "Exec=kolvex-gui" "Icon=kolvex-gui" "Categories=Development;RevisionControl;"
                "StartupWMClass=Kolvex")
  list(FIND _lines "${_wanted}" _index)
  if(_index EQUAL -1)
    message(FATAL_ERROR "${_entry} lacks the line ${_wanted}")
  endif()
endforeach()

# A PNG's width and height are the big-endian words at bytes 16 and 20.
foreach(_size 48 256)
  set(_icon "${PREFIX}/share/icons/hicolor/${_size}x${_size}/apps/kolvex-gui.png")
  if(NOT EXISTS "${_icon}")
    message(FATAL_ERROR "no icon ${_icon}")
  endif()
  file(READ "${_icon}" _header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${_header}" 0 8 _width)
  string(SUBSTRING "${_header}" 8 8 _height)
  math(EXPR _width "0x${_width}")
  math(EXPR _height "0x${_height}")
  if(NOT _width EQUAL _size OR NOT _height EQUAL _size)
    message(FATAL_ERROR "${_icon} is ${_width}x${_height}, not ${_size}x${_size}")
  endif()
endforeach()
