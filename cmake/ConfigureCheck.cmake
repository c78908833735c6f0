# Configures the source tree into a fresh folder with the options given and
# fails when the configuration does not complete, so that a configuration
# other than the everyday one (no tests, a fuzz build) keeps working.
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... "-DOPTIONS=-DA=1;-DB=2" -P ConfigureCheck.cmake
file(REMOVE_RECURSE "${BINARY_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -G Ninja ${OPTIONS}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE errors)
file(REMOVE_RECURSE "${BINARY_DIR}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring with ${OPTIONS} failed (${rc}):\n${errors}")
endif()
