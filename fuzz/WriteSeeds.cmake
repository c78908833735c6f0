# Writes a fuzz target's generated seeds into a fresh folder:
#   cmake -DWRITER=<seed writer> -DFOLDER=<folder> -P WriteSeeds.cmake
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
execute_process(COMMAND "${WRITER}" "${FOLDER}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${WRITER} failed (${rc})")
endif()
file(GLOB seeds "${FOLDER}/*")
if(NOT seeds)
  message(FATAL_ERROR "${WRITER} wrote no seed into ${FOLDER}")
endif()
