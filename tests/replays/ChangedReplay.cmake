# Replays REPLAY with every recorded control after the first taken out (the player
# stands still): commando-sim must say the replay differs, from which frame, and exit 1.
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
file(READ "${REPLAY}" text)
string(REGEX REPLACE "\ni [1-9][0-9]* [^\n]*" "" changed "${text}")
if(changed STREQUAL text)
  message(FATAL_ERROR "${REPLAY} has no input lines to take out")
endif()
file(WRITE "${DATA}/changed.rec" "${changed}")
execute_process(COMMAND "${SIM}" --data-dir "${DATA}" replay "${DATA}/changed.rec"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code STREQUAL "1")
  message(FATAL_ERROR "commando-sim ended with ${code}, expected 1")
endif()
if(NOT out MATCHES "differs from the recording from frame [0-9]+ \\(second [0-9.]+\\).*recorded: won.*replayed: playing")
  message(FATAL_ERROR "the output does not name the first difference and both ends")
endif()
