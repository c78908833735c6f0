# Shared build settings: compiler cache, warnings, sanitizers, test helpers.

find_program(QV_CCACHE ccache)
if(QV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${QV_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${QV_CCACHE})
endif()

# Warnings apply to our own targets only (qv_target_defaults).
set(QV_WARNINGS -Wall -Wextra)

if(QV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(QV_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

set(QV_SOURCE_ROOT ${PROJECT_SOURCE_DIR})
set(QV_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

function(qv_target_defaults target)
  target_compile_options(${target} PRIVATE ${QV_WARNINGS})
endfunction()

# qv_static_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library whose public headers live in <dir>/include.
function(qv_static_library name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  qv_target_defaults(${name})
endfunction()

# qv_shared_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A layer that holds process-wide state: one copy per process, whatever
# number of the program's libraries use it.
function(qv_shared_library name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  qv_target_defaults(${name})
endfunction()

if(QV_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

# qv_test(name SOURCES ... LIBS ...): one GoogleTest program, its cases registered with CTest.
function(qv_test name)
  if(NOT QV_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  qv_target_defaults(${name})
  target_compile_definitions(${name} PRIVATE QV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                             QV_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QV_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp"
                                  LABELS "${A_LABELS}")
endfunction()
