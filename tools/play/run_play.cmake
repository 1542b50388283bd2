# Runs the player on a data folder made afresh: cmake -DPLAY=<play> -DSCENARIO=<name>
# -DDATA=<folder> [-DARGS="--difficulty;2"] [-DCHECKS="<command>;<args>|<command>;<args>"]
# -P run_play.cmake. Fails when the player fails; then runs each check (a command given the data
# folder as its last argument) and fails when one does.
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
execute_process(COMMAND "${PLAY}" --scenario "${SCENARIO}" --data "${DATA}" ${ARGS}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "play --scenario ${SCENARIO} failed (${status})")
endif()
if(CHECKS)
  string(REPLACE "|" ";" checks "${CHECKS}")
  foreach(check IN LISTS checks)
    string(REPLACE "," ";" command "${check}")
    execute_process(COMMAND ${command} "${DATA}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "the check ${command} of the play of ${SCENARIO} failed (${status})")
    endif()
  endforeach()
endif()
