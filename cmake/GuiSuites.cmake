# Registers the cases of a window test program with CTest, read from the
# program's own list when CTest starts (so that a case added to the program
# needs no new configure). Included by CTest from the build folder's test
# files, with these set by qv_gui_test:
#   QV_GUI_PROGRAM   the test program
#   QV_GUI_RUNNER    scripts/gui-test-run and its pool arguments (a list)
#   QV_GUI_ENV       the tests' environment (a list of NAME=VALUE)
#   QV_GUI_APART     cases that run in a process of their own, named as
#                    the case (a list of Suite.Case)
#   QV_GUI_TIMEOUT   the time one case may take, in seconds
#                    or whole suites (a list of Suite)
# The other cases of a suite run in one process, one entry named as the
# suite. With QV_GUI_CASES=1 in CTest's environment every case is an entry
# of its own, named as the case: scripts/run-tests runs a suite that failed
# so, case by case, so that a case failing only after the others of its
# suite is told from one that fails by itself.
if(NOT EXISTS "${QV_GUI_PROGRAM}")
  return()
endif()
execute_process(COMMAND "${QV_GUI_PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE listing_error RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  add_test("${QV_GUI_PROGRAM}_LIST_FAILED" "${QV_GUI_PROGRAM}" --gtest_list_tests)
  return()
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  # "Suite.", "  Case", each perhaps followed by "  # GetParam() = ...".
  string(REGEX REPLACE "  +#.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite} "")
  elseif(line MATCHES "^  ([^ ].*)$" AND NOT suite STREQUAL "")
    list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
  endif()
endforeach()

function(qv_add_gui_entry name filter count)
  math(EXPR timeout "${QV_GUI_TIMEOUT} + 60 * (${count} - 1)")
  add_test("${name}" ${QV_GUI_RUNNER} "${QV_GUI_PROGRAM}" "--gtest_filter=${filter}" --gtest_also_run_disabled_tests)
  # The longest entries start first, so that none is left alone at the end.
  set_tests_properties("${name}" PROPERTIES LABELS gui TIMEOUT ${timeout} COST ${count}
                       ENVIRONMENT "${QV_GUI_ENV}")
endfunction()

foreach(suite IN LISTS suites)
  set(together "")
  foreach(case IN LISTS cases_${suite})
    # (CTest reads this file under the old policies: no IN_LIST.)
    list(FIND QV_GUI_APART "${suite}" suite_apart)
    list(FIND QV_GUI_APART "${suite}.${case}" case_apart)
    if("$ENV{QV_GUI_CASES}" STREQUAL "1" OR suite_apart GREATER -1 OR case_apart GREATER -1)
      qv_add_gui_entry("${suite}.${case}" "${suite}.${case}" 1)
    else()
      list(APPEND together "${case}")
    endif()
  endforeach()
  list(LENGTH together count)
  if(count GREATER 0)
    list(LENGTH cases_${suite} all)
    if(count EQUAL all)
      qv_add_gui_entry("${suite}" "${suite}.*" ${count})
    else()
      set(filter "")
      foreach(case IN LISTS together)
        string(APPEND filter "${suite}.${case}:")
      endforeach()
      qv_add_gui_entry("${suite}" "${filter}" ${count})
    endif()
  endif()
endforeach()
