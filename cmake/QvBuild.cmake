# Shared build settings: compiler cache, warnings, sanitizers, test helpers.

find_program(QV_CCACHE ccache)
if(QV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${QV_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${QV_CCACHE})
endif()

# Programs and libraries are linked by lld where it is installed
# (scripts/install-deps installs it): it links in a fraction of the default
# linker's time.
find_program(QV_LLD ld.lld)
if(QV_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Debug information: line tables only by default (-g1). They are what a
# sanitizer's report and a crash's backtrace need (function, file and line),
# and a build with them compiles in about three quarters of the time the full
# information takes; QV_DEBUG_INFO=full keeps the full information a
# debugger reads variables and types from.
set(QV_DEBUG_INFO lines CACHE STRING "Debug information of the Debug and RelWithDebInfo builds: lines or full")
set_property(CACHE QV_DEBUG_INFO PROPERTY STRINGS lines full)
if(QV_DEBUG_INFO STREQUAL "lines")
  foreach(config DEBUG RELWITHDEBINFO)
    foreach(lang C CXX)
      string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${lang}_FLAGS_${config} "${CMAKE_${lang}_FLAGS_${config}}")
    endforeach()
  endforeach()
elseif(NOT QV_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "QV_DEBUG_INFO is lines or full, not ${QV_DEBUG_INFO}")
endif()

# Warnings apply to our own targets only (qv_target_defaults); with
# QV_WERROR (on by default, as CI builds) every warning fails the build.
set(QV_WARNINGS -Wall -Wextra -Wshadow -Woverloaded-virtual)
if(QV_WERROR)
  list(APPEND QV_WARNINGS -Werror)
endif()
# SpiderMonkey's stack roots link themselves into the context's root list,
# which g++ 12 takes for a dangling pointer; the files that root values turn
# that warning off (clang has no such warning).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(QV_NO_DANGLING_POINTER -Wno-dangling-pointer)
else()
  set(QV_NO_DANGLING_POINTER "")
endif()

if(QV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The sanitizer and fuzz builds are optimized lightly (-O1, after the build
# type's flags): the instrumented code then runs about twice as fast as
# unoptimized code, and the line tables still name every frame of a report.
set(QV_SANITIZE_OPTIMIZATION 1 CACHE STRING "The optimization level of the libraries in the sanitizer and fuzz builds")
if(QV_SANITIZE OR QV_FUZZ)
  add_compile_options(-O${QV_SANITIZE_OPTIMIZATION})
endif()

# In a fuzz build undefined behaviour is fatal, as in the sanitizer build:
# the fuzzer stops at the first report and keeps the input that caused it.
# The fuzzer's coverage marks go only into the libraries that read input
# (qv_fuzz_coverage), not into the windows and the test programs: no fuzz
# target steers by those, and a mark on every branch and comparison made a
# file of window tests compile a third slower.
if(QV_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer: only the tests of the libraries that run threads are
# registered (QV_TSAN_TESTS); build those targets alone.
set(QV_TSAN_TESTS qv_core_tests qv_ui_tests qv_net_tests qv_storage_tests qv_archive_tests velkordata_tests
                  velkorcomm_tests velkordraw_tests velkorengine_tests qvzip_tests
                  qvconvert_families_tests qv_document_tests)
if(QV_TSAN)
  if(QV_SANITIZE OR QV_FUZZ)
    message(FATAL_ERROR "QV_TSAN cannot be combined with QV_SANITIZE or QV_FUZZ")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  # The targets to build, for scripts/test.
  file(WRITE ${CMAKE_BINARY_DIR}/tsan-tests.txt "${QV_TSAN_TESTS}")
endif()

option(QV_UNITY "Compile each target's files in batches (unity build)" ON)
set(QV_UNITY_BATCH 8 CACHE STRING "Files per batch of a unity build")
include(${CMAKE_CURRENT_LIST_DIR}/UnityApart.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Precompiled.cmake)

set(QV_SOURCE_ROOT ${PROJECT_SOURCE_DIR})
set(QV_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
# The scripted-control packages the build packs from data/pivra.
set(QV_PIVRA_DIR ${CMAKE_BINARY_DIR}/share/quorvel/pivra)

# Installed layout: programs in bin, shared libraries in lib (found by the
# programs through their run path), data in share/quorvel.
set(QV_INSTALL_BINDIR bin)
set(QV_INSTALL_LIBDIR lib)
set(QV_INSTALL_DATADIR share/quorvel)
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${QV_INSTALL_LIBDIR}")

# The settings every target of ours gets: the warnings, and for a shared
# library its version, its ABI version (the major version) and its install
# rule.
function(qv_target_defaults target)
  target_compile_options(${target} PRIVATE ${QV_WARNINGS})
  if(QV_UNITY)
    # Files are compiled in batches (CMake's unity build): the headers are
    # read once per batch. A file that cannot share a batch is listed in
    # cmake/UnityApart.cmake (qv_unity_apart marks it). In a batch every
    # file is an included one, so a test case's class deriving from a
    # fixture of the file's anonymous namespace is no cause for a warning.
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    set_property(GLOBAL APPEND PROPERTY QV_UNITY_TARGETS ${target})
  endif()
  set_property(GLOBAL APPEND PROPERTY QV_OWN_TARGETS ${target})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
    install(TARGETS ${target} LIBRARY DESTINATION ${QV_INSTALL_LIBDIR})
    set_property(GLOBAL APPEND PROPERTY QV_SHARED_LIBRARIES ${target})
  endif()
endfunction()

# qv_program(target): installs a program of the toolset into bin.
function(qv_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${QV_INSTALL_BINDIR})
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

# Which tests a build registers: "all", or "release", the tests that belong
# to the release build itself (labelled "release"): the small-block pool,
# which the sanitizer builds replace by the general heap, the programs'
# start, which a sanitizer's start distorts, and the install check. The
# other test programs are defined but neither built nor registered there.
# The release build of scripts/run and scripts/test is configured so; every
# test runs in the sanitizer build.
set(QV_TEST_SET all CACHE STRING "The tests a build registers: all or release")
set_property(CACHE QV_TEST_SET PROPERTY STRINGS all release)
if(NOT QV_TEST_SET MATCHES "^(all|release)$")
  message(FATAL_ERROR "QV_TEST_SET is all or release, not ${QV_TEST_SET}")
endif()

# A test program's own code is compiled to be checked and debugged, not to
# run fast (-Og; -O0 in the sanitizer and fuzz builds): in an optimized
# build the optimizer's heavy passes over the tests' long bodies cost far
# more time than the tests take to run (under the address sanitizer a test
# file compiles three times as fast unoptimized). There the tests' own code
# also goes without line tables (a sixth less time again): an assertion
# names its file and line by itself, and a sanitizer's report still names
# the test's functions. The libraries under test keep the build's
# optimization and line tables.
function(qv_test_optimization target)
  if(QV_SANITIZE OR QV_FUZZ)
    target_compile_options(${target} PRIVATE -O0 -g0)
  elseif(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$")
    target_compile_options(${target} PRIVATE -Og)
  endif()
endfunction()

# qv_test(name [PRIVATE_BUS] SOURCES ... LIBS ... [LABELS ...]): one
# GoogleTest program, its cases registered with CTest (in the sanitizer
# builds the program as one entry), labelled "quick" (no display, seconds at
# most) unless labels are given. With PRIVATE_BUS every run has a session
# bus of its own (dbus-run-session).
function(qv_test name)
  if(NOT QV_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "PRIVATE_BUS" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT A_LABELS)
    set(A_LABELS quick)
  endif()
  # Under ThreadSanitizer the tests of libraries without threads, and in
  # the release test set those not labelled "release", are still defined
  # (so that a folder may add to its test target) but neither built by
  # default nor registered.
  set(skip OFF)
  if((QV_TSAN AND NOT name IN_LIST QV_TSAN_TESTS) OR (QV_TEST_SET STREQUAL "release" AND NOT "release" IN_LIST A_LABELS))
    set(skip ON)
    add_executable(${name} EXCLUDE_FROM_ALL ${A_SOURCES})
  else()
    add_executable(${name} ${A_SOURCES})
  endif()
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock)
  if(NOT A_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  qv_target_defaults(${name})
  qv_test_optimization(${name})
  target_compile_definitions(${name} PRIVATE QV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                             QV_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
  if(skip)
    return()
  endif()
  if(A_PRIVATE_BUS)
    find_program(QV_DBUS_RUN_SESSION dbus-run-session REQUIRED)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${QV_DBUS_RUN_SESSION};--")
  endif()
  if(QV_SANITIZE OR QV_TSAN)
    # Under a sanitizer a process takes about a third of a second to start
    # and end (its libraries instrumented, the leak check at exit), more
    # than most cases take to run: the program runs as one entry, all its
    # cases in one process.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QV_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp"
                                            LABELS "${A_LABELS}")
    return()
  endif()
  # One label: the discovered cases cannot be given a list of them.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QV_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp"
                                  LABELS "${A_LABELS}")
endfunction()

# qv_gui_test(name [OWN_MAIN] SOURCES ... LIBS ...): a GoogleTest program of
# windows (OWN_MAIN: its main lists the tests without a display).
# Each of its cases is a CTest entry of its own (label "gui") that runs on a
# display no other case uses meanwhile (scripts/gui-test-run: a virtual X
# server with a window manager, kept in a pool across the cases), so the
# cases run in parallel with each other and the rest.
# Pictures the cases keep for people to look at go to build/test-artifacts.
function(qv_gui_test name)
  if(NOT QV_TESTS OR QV_TSAN)
    return()
  endif()
  cmake_parse_arguments(A "OWN_MAIN;SUITES" "" "SOURCES;LIBS;APART" ${ARGN})
  find_program(QV_XVFB Xvfb REQUIRED)
  find_program(QV_OPENBOX openbox REQUIRED)
  # In the release test set the program is defined (its folder adds to it)
  # but neither built by default nor registered.
  if(QV_TEST_SET STREQUAL "release")
    add_executable(${name} EXCLUDE_FROM_ALL ${A_SOURCES})
  else()
    add_executable(${name} ${A_SOURCES})
  endif()
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock)
  if(NOT A_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  qv_target_defaults(${name})
  qv_test_optimization(${name})
  target_compile_definitions(${name} PRIVATE QV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
                                             QV_SOURCE_ROOT="${PROJECT_SOURCE_DIR}"
                                             QV_ARTIFACT_DIR="${CMAKE_BINARY_DIR}/test-artifacts")
  if(QV_TEST_SET STREQUAL "release")
    return()
  endif()
  # The displays are kept in a pool of the build folder (see the script).
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
                        "${PROJECT_SOURCE_DIR}/scripts/gui-test-run;--pool;${CMAKE_BINARY_DIR}/test-displays")
  # The sanitizer build runs a case several times slower, and its waits
  # are longer by as much (qvtest::WaitScale).
  set(timeout 120)
  if(QV_SANITIZE)
    set(timeout 360)
  endif()
  if(QV_SANITIZE AND A_SUITES)
    # Under the sanitizers a case's process costs more to start and end
    # than most cases take (the toolkit's start, fresh memory, the leak
    # check), so in a program whose cases leave nothing behind for the next
    # (SUITES) the cases of a suite run in one process, one entry named as
    # the suite (cmake/GuiSuites.cmake); the cases or suites given APART,
    # which need a process of their own, run one each.
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
    file(GENERATE OUTPUT ${include_file} CONTENT
"set(QV_GUI_PROGRAM \"$<TARGET_FILE:${name}>\")
set(QV_GUI_RUNNER \"${PROJECT_SOURCE_DIR}/scripts/gui-test-run;--pool;${CMAKE_BINARY_DIR}/test-displays\")
set(QV_GUI_ENV \"QV_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp\")
set(QV_GUI_APART \"${A_APART}\")
set(QV_GUI_TIMEOUT ${timeout})
include(\"${PROJECT_SOURCE_DIR}/cmake/GuiSuites.cmake\")
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "QV_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp" LABELS gui TIMEOUT ${timeout})
  endif()
endfunction()

# The test that installs the build and runs the installed programs.
function(qv_install_check)
  if(NOT QV_TESTS OR QV_TSAN)
    return()
  endif()
  get_property(libs GLOBAL PROPERTY QV_SHARED_LIBRARIES)
  add_test(NAME InstallTree.InstallsLibrariesDataAndRunningPrograms
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/test-tmp/install
                   "-DLIBS=${libs}" -DVERSION=${PROJECT_VERSION} -DSOVERSION=${PROJECT_VERSION_MAJOR}
                   -P ${PROJECT_SOURCE_DIR}/cmake/InstallCheck.cmake)
  set_tests_properties(InstallTree.InstallsLibrariesDataAndRunningPrograms PROPERTIES LABELS release)
endfunction()

# Marks the files of cmake/UnityApart.cmake to be compiled apart, in every
# unity target that has them (also those a folder added to its target
# later). Called once every target is defined.
function(qv_unity_apart)
  get_property(targets GLOBAL PROPERTY QV_UNITY_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        continue()
      endif()
      get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${dir})
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${absolute})
      if(path IN_LIST QV_UNITY_APART)
        set_source_files_properties(${absolute} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()

# The tests that configure the tree as a fuzz build does: without tests and
# benchmarks, and with the fuzz targets when clang is there.
function(qv_configure_checks)
  if(NOT QV_TESTS OR QV_TSAN OR QV_TEST_SET STREQUAL "release")
    return()
  endif()
  set(options -DQV_TESTS=OFF -DQV_BENCH=OFF)
  add_test(NAME BuildConfiguration.ConfiguresWithoutTestsOrBenchmarks
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                   -DBINARY_DIR=${CMAKE_BINARY_DIR}/test-tmp/configure-without-tests "-DOPTIONS=${options}"
                   -P ${PROJECT_SOURCE_DIR}/cmake/ConfigureCheck.cmake)
  find_program(QV_CLANGXX clang++)
  find_program(QV_CLANG clang)
  if(QV_CLANGXX AND QV_CLANG)
    list(APPEND options -DQV_FUZZ=ON -DCMAKE_C_COMPILER=${QV_CLANG} -DCMAKE_CXX_COMPILER=${QV_CLANGXX})
    add_test(NAME BuildConfiguration.ConfiguresTheFuzzTargetsWithClang
             COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                     -DBINARY_DIR=${CMAKE_BINARY_DIR}/test-tmp/configure-fuzz "-DOPTIONS=${options}"
                     -P ${PROJECT_SOURCE_DIR}/cmake/ConfigureCheck.cmake)
  endif()
endfunction()

# Writes build/layers.txt: every library of ours (modules loaded at run time
# among them), one a line, in the order
# CMake defines them (folders in the order they are added, targets in the
# order a folder defines them), which is the layer order: a library may use
# only those above it in the file. Each line holds, separated by "|": the
# target, its folder, its built file, its include prefixes and its own
# source files. scripts/check-layers reads it.
function(qv_collect_libraries dir out)
  set(found ${${out}})
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(STATIC|SHARED|MODULE)_LIBRARY$")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    qv_collect_libraries(${sub} found)
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(qv_write_layers)
  set(libs "")
  qv_collect_libraries(${PROJECT_SOURCE_DIR} libs)
  set(lines "")
  foreach(t IN LISTS libs)
    get_target_property(src_dir ${t} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${src_dir})
    set(prefixes "")
    # A module is loaded at run time and offers no headers: the folder's
    # include prefixes are its library's.
    get_target_property(type ${t} TYPE)
    set(inc ${src_dir}/include)
    if(type STREQUAL "MODULE_LIBRARY")
      set(inc "")
    endif()
    foreach(inc IN LISTS inc)
      if(IS_DIRECTORY ${inc})
        file(GLOB entries RELATIVE ${inc} ${inc}/*)
        foreach(e IN LISTS entries)
          if(IS_DIRECTORY ${inc}/${e})
            list(APPEND prefixes ${e})
          endif()
        endforeach()
      endif()
    endforeach()
    get_target_property(sources ${t} SOURCES)
    set(own "")
    foreach(f IN LISTS sources)
      if(f MATCHES "^\\$<")
        continue()
      endif()
      if(NOT IS_ABSOLUTE ${f})
        set(f ${src_dir}/${f})
      endif()
      string(FIND ${f} ${PROJECT_BINARY_DIR} in_build)
      if(in_build EQUAL 0)
        continue()
      endif()
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${f})
      list(APPEND own ${rel})
    endforeach()
    string(REPLACE ";" "," prefixes "${prefixes}")
    string(REPLACE ";" "," own "${own}")
    string(APPEND lines "${t}|${folder}|$<TARGET_FILE:${t}>|${prefixes}|${own}\n")
  endforeach()
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/layers.txt CONTENT "${lines}")
endfunction()

# qv_own_libraries(<var> <folder regex> [EXCEPT <folder regex>]): our
# libraries whose source folder, relative to the tree's root, matches the
# first expression and not the second. For the build-wide settings given
# once every target is defined.
function(qv_own_libraries var pattern)
  cmake_parse_arguments(A "" "EXCEPT" "" ${ARGN})
  set(found "")
  get_property(targets GLOBAL PROPERTY QV_OWN_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC|SHARED|OBJECT|MODULE)_LIBRARY$")
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
    if(dir MATCHES "${pattern}" AND NOT (A_EXCEPT AND dir MATCHES "${A_EXCEPT}"))
      list(APPEND found ${target})
    endif()
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# In the sanitizer and fuzz builds the libraries of the window layers (the
# object dialogs, the shell, the window models and the windows) are
# compiled unoptimized: their code wires controls and events, which a
# window case runs a few times (under one per cent of a case's processor
# time, profiled, beside the toolkit, the X server and the sanitizers' own
# work), and unoptimized they compile in less than half the time.
#
# The sanitizer build, whose every object is compiled once to run the
# tests once, goes further: every library of the designer, the converter,
# the wizard and the runtime but its drawing is compiled unoptimized too.
# Profiled over the whole test run, their code takes under half a per cent
# of the processor time each (the sanitizers' allocator and stack traces,
# the toolkit and the kernel take the rest), while under the address
# sanitizer a file compiles two and a half to three times as fast
# unoptimized. The platform's libraries, the runtime's drawing and the
# property grid keep the build's optimization: their loops run per pixel,
# per byte or per row (pictures, the device database, archives, the grid's
# catalogue), and unoptimized they made the tests run more than half as
# long again (the grid's own tests twice as long). A file of an unoptimized library whose
# loops a test runs often keeps the optimization (qv_keep_optimized).
# Called once every target is defined.
set(QV_UNOPTIMIZED_WINDOW_LAYERS "designer/(13-objdialogs|14-shell|15-winmodels|16-windows)")
set(QV_UNOPTIMIZED_SANITIZER_LIBRARIES "(designer|convert|wizard|runtime)/")
set(QV_OPTIMIZED_SANITIZER_LIBRARIES "(runtime/draw|designer/11-propgrid)$")
function(qv_sanitizer_optimization)
  if(QV_SANITIZE)
    qv_own_libraries(libraries "^${QV_UNOPTIMIZED_SANITIZER_LIBRARIES}" EXCEPT "^${QV_OPTIMIZED_SANITIZER_LIBRARIES}")
  elseif(QV_FUZZ)
    qv_own_libraries(libraries "^(${QV_UNOPTIMIZED_WINDOW_LAYERS})$")
  else()
    return()
  endif()
  foreach(target IN LISTS libraries)
    target_compile_options(${target} PRIVATE -O0)
  endforeach()
endfunction()

# qv_keep_optimized(files...): in a library compiled unoptimized in the
# sanitizer build, files whose loops run often (per pixel, say) keep the
# build's optimization. Their own options keep them out of the unity batches.
function(qv_keep_optimized)
  if(QV_SANITIZE OR QV_FUZZ)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -O${QV_SANITIZE_OPTIMIZATION})
  endif()
endfunction()

# In a fuzz build, gives the fuzzer's coverage marks to the libraries whose
# code the fuzz targets reach with their inputs: the platform's (but the
# toolkit layer and the test support), the designer's model up to the
# document and demo project, and the runtime's but its program's window.
# The page views, dialogs, windows, the compile, the converter, the wizard
# and every test program are left without them. Called once every target
# is defined.
function(qv_fuzz_coverage)
  if(NOT QV_FUZZ)
    return()
  endif()
  qv_own_libraries(libraries "^(platform/|designer/0[0-9]|runtime/)"
                   EXCEPT "^(platform/(uiwx|testsupport)|runtime/hosts/velkor)")
  foreach(target IN LISTS libraries)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
endfunction()
