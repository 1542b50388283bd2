# Runs the player on a data folder made afresh: cmake -DPLAY=<play> -DSCENARIO=<name>
# -DDATA=<folder> [-DARGS="--difficulty;2"] -P run_play.cmake. Fails when the player fails.
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
execute_process(COMMAND "${PLAY}" --scenario "${SCENARIO}" --data "${DATA}" ${ARGS}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "play --scenario ${SCENARIO} failed (${status})")
endif()
