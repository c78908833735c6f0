# Installs the build into a fresh folder and checks what a user gets: every
# shared library with its version and ABI-version names, the browser module,
# the data files, the desktop entries and icons of the programs, and
# both programs starting from the installed tree with the installed
# libraries and database.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DLIBS="a;b" -P InstallCheck.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install into ${PREFIX} failed (${rc})")
endif()

foreach(lib IN LISTS LIBS)
  foreach(name lib${lib}.so lib${lib}.so.${SOVERSION} lib${lib}.so.${VERSION})
    if(NOT EXISTS "${PREFIX}/lib/${name}")
      message(FATAL_ERROR "not installed: lib/${name}")
    endif()
  endforeach()
endforeach()
foreach(file bin/velkor-open share/applications/velkor-open.desktop lib/libqv_webview.so
             share/applications/quorvel.desktop share/applications/velkor.desktop
             share/icons/hicolor/scalable/apps/quorvel.svg share/icons/hicolor/scalable/apps/velkor.svg
             share/quorvel/icons/document-save.svg share/quorvel/icons/object-button.svg)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# Each program's desktop entry starts an installed program and shows an
# installed icon.
foreach(entry quorvel velkor velkor-open)
  file(STRINGS "${PREFIX}/share/applications/${entry}.desktop" lines)
  set(exec "")
  set(icon "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^Exec=([^ ]+)")
      set(exec ${CMAKE_MATCH_1})
    elseif(line MATCHES "^Icon=(.+)$")
      set(icon ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(NOT EXISTS "${PREFIX}/bin/${exec}")
    message(FATAL_ERROR "${entry}.desktop starts \"${exec}\", which is not installed in bin")
  endif()
  if(NOT EXISTS "${PREFIX}/share/icons/hicolor/scalable/apps/${icon}.svg")
    message(FATAL_ERROR "${entry}.desktop shows the icon \"${icon}\", which is not installed")
  endif()
endforeach()
if(NOT EXISTS "${PREFIX}/share/quorvel/devices/devices.txt")
  message(FATAL_ERROR "not installed: share/quorvel/devices/devices.txt")
endif()

# The programs run from the installed tree: the libraries are found through
# the run path, the database beside the program.
set(ENV{LD_LIBRARY_PATH} "")
set(ENV{QV_DEVICE_DATABASE} "")
set(ENV{XDG_CONFIG_HOME} "${PREFIX}/settings")
execute_process(COMMAND "${PREFIX}/bin/Velkor" --version RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Velkor ")
  message(FATAL_ERROR "installed Velkor --version failed (${rc}): ${out}${err}")
endif()
execute_process(COMMAND "${PREFIX}/bin/quorvel" --make-demo "${PREFIX}/demo.qvp" RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed quorvel --make-demo failed (${rc}): ${out}${err}")
endif()
execute_process(COMMAND "${PREFIX}/bin/quorvel" --summary "${PREFIX}/demo.qvp" RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed quorvel --summary failed (${rc}): ${out}${err}")
endif()
message(STATUS "installed tree in ${PREFIX} is complete")
