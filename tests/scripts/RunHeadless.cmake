# Plays a script with the real executable, as a player types it, in a temporary
# directory of its own, and checks what the run leaves there: nothing, or with
# --keep-data-dir the one data folder, holding the save.
#   cmake -DTOMOKAZE=... -DSCRIPT=... -DWORK=... [-DKEEP=ON] -P RunHeadless.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(args --headless --script "${SCRIPT}")
if(KEEP)
  list(APPEND args --keep-data-dir)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK} "${TOMOKAZE}" ${args}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB left "${WORK}/*")
file(GLOB saves "${WORK}/*/tessel.log")
file(REMOVE_RECURSE "${WORK}")

list(LENGTH left count)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the script failed (status ${status}):\n${out}${err}")
elseif(KEEP AND (NOT count EQUAL 1 OR NOT saves))
  message(FATAL_ERROR "--keep-data-dir should keep the one data folder with its save; left: '${left}'")
elseif(NOT KEEP AND NOT count EQUAL 0)
  message(FATAL_ERROR "the run left '${left}' behind")
endif()
