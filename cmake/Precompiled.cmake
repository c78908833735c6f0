# Precompiled headers (QV_PCH) for the test programs: the heavy headers that
# change only with the compiler or a system package (the standard library,
# GoogleTest, the toolkit's) and the platform core's two near-universal
# headers are compiled once and reused by every test program.
#
# A precompiled header is valid only for the compiler options it was made
# with, so there is one per kind of test program: without and with the
# toolkit's headers and definitions. Each is made by a small target of its
# own (qv_pch_<kind>) that has the test programs' options (-pthread among
# them); every test program of the kind reuses it (REUSE_FROM). The compiler is told to warn
# of a header it cannot use (-Winvalid-pch), and the warning fails the build
# as any other.
#
# The libraries keep none: they are compiled optimized, where reading the
# headers is a small part of the time, and GCC 12 loses the warning
# settings of a precompiled header's own lines, so that the standard
# library's string code warns of bounds in optimized code it means to be
# quiet about. Other programs are a file or two each.

if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  set(qv_pch_default ON)
else()
  set(qv_pch_default OFF)
endif()
option(QV_PCH "Precompile the standard library's, GoogleTest's and the toolkit's headers for the test programs"
       ${qv_pch_default})

# The headers: only those that most test files use (a header every file
# reads but few need costs more than it saves).
set(QV_PCH_STD
    <algorithm> <array> <chrono> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
    <functional> <map> <memory> <mutex> <optional> <set> <string> <string_view> <system_error>
    <utility> <vector>
    [["qvcore/types.h"]] [["qvcore/cstring.h"]])
set(QV_PCH_TEST <gtest/gtest.h>)
set(QV_PCH_WX
    <wx/wx.h> <wx/notebook.h> <wx/dcclient.h> <wx/image.h> <wx/timer.h> <wx/display.h>
    <wx/listctrl.h> <wx/grid.h> <wx/treectrl.h> <wx/xrc/xmlres.h> <wx/uiaction.h>)

# Sets out to TRUE when target reads the toolkit's headers: it links the
# toolkit layer (qv_uiwx), directly or through a library it links.
function(qv_pch_uses_wx target out)
  get_property(known GLOBAL PROPERTY QV_PCH_WX_${target} SET)
  if(known)
    get_property(result GLOBAL PROPERTY QV_PCH_WX_${target})
    set(${out} ${result} PARENT_SCOPE)
    return()
  endif()
  # Marked first, so that a loop of static libraries ends.
  set_property(GLOBAL PROPERTY QV_PCH_WX_${target} FALSE)
  set(result FALSE)
  if(target STREQUAL "qv_uiwx")
    set(result TRUE)
  else()
    set(links "")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(values ${target} ${property})
      if(values)
        list(APPEND links ${values})
      endif()
    endforeach()
    foreach(lib IN LISTS links)
      if(TARGET ${lib})
        get_target_property(imported ${lib} IMPORTED)
        if(NOT imported)
          qv_pch_uses_wx(${lib} used)
          if(used)
            set(result TRUE)
            break()
          endif()
        endif()
      endif()
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY QV_PCH_WX_${target} ${result})
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Gives hub the toolkit's include folders, definitions and options, as the
# toolkit layer passes them to its users.
function(qv_pch_wx_usage hub)
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
    get_target_property(values qv_uiwx INTERFACE_${property})
    if(values)
      set_property(TARGET ${hub} APPEND PROPERTY ${property} ${values})
    endif()
  endforeach()
endfunction()

# Defines the target that makes the precompiled header of one kind.
function(qv_pch_hub kind)
  set(source ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled headers of the test programs of one kind.\n")
  # Objects only, never linked: the header is what the target is for. It is
  # made as a test program's objects are, for a position-independent
  # executable.
  add_library(qv_pch_${kind} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(qv_pch_${kind} PRIVATE GTest::gtest)
  qv_test_optimization(qv_pch_${kind})
  if(CMAKE_POSITION_INDEPENDENT_CODE)
    set_target_properties(qv_pch_${kind} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(qv_pch_${kind} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  endif()
  target_compile_options(qv_pch_${kind} PRIVATE ${QV_WARNINGS} -pthread)
  target_include_directories(qv_pch_${kind} PRIVATE ${PROJECT_SOURCE_DIR}/platform/core/include)
  set(headers ${QV_PCH_STD} ${QV_PCH_TEST})
  if(kind STREQUAL "testwx")
    qv_pch_wx_usage(qv_pch_${kind})
    list(APPEND headers ${QV_PCH_WX})
  endif()
  target_precompile_headers(qv_pch_${kind} PRIVATE ${headers})
endfunction()

# Gives every test program of ours the precompiled header of its kind.
# Called once every target is defined.
function(qv_precompiled_headers)
  if(NOT QV_PCH)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY QV_OWN_TARGETS)
  set(hubs "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT "GTest::gtest" IN_LIST links)
      continue()
    endif()
    set(kind test)
    qv_pch_uses_wx(${target} wx)
    if(wx)
      string(APPEND kind wx)
    endif()
    # -pthread defines a macro the standard headers test, and comes to some
    # test programs only through the system packages they use: every test
    # program is compiled with it (GoogleTest links the thread library in
    # any case), so that one header serves them all.
    target_compile_options(${target} PRIVATE -pthread)
    if(NOT kind IN_LIST hubs)
      qv_pch_hub(${kind})
      list(APPEND hubs ${kind})
    endif()
    target_precompile_headers(${target} REUSE_FROM qv_pch_${kind})
  endforeach()
endfunction()
