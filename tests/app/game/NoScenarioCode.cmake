# cmake -DNM=nm -DGREP=grep -DGAME=commando -DSIM=commando-sim
#       -DGAME_LINKS=a;b -DSIM_LINKS=a;b -P NoScenarioCode.cmake
set(harness "engine::Scenario|Register[A-Za-z]*Commands\\(|ScenarioPlayer\\(")

# The pieces of the script harness: every library whose name speaks of scenarios.
function(harness_pieces links out)
  set(found "")
  foreach(lib IN LISTS links)
    if(lib MATCHES "scenario")
      list(APPEND found ${lib})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(harness_symbols program out)
  execute_process(COMMAND ${NM} -C ${program} COMMAND ${GREP} -E "${harness}"
                  OUTPUT_VARIABLE text RESULTS_VARIABLE rcs)
  list(GET rcs 0 rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} -C ${program} failed")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

harness_pieces("${SIM_LINKS}" in_sim)
harness_symbols(${SIM} sim_symbols)
if(NOT in_sim OR NOT sim_symbols MATCHES "engine::ScenarioRunner")
  message(FATAL_ERROR "commando-sim links no scenario piece or holds no engine::ScenarioRunner, "
                      "so this check would prove nothing")
endif()

harness_pieces("${GAME_LINKS}" in_game)
if(in_game)
  message(FATAL_ERROR "commando links the script harness: ${in_game}")
endif()
harness_symbols(${GAME} game_symbols)
if(game_symbols)
  string(SUBSTRING "${game_symbols}" 0 2000 first)
  message(FATAL_ERROR "${GAME} holds symbols of the script harness:\n${first}")
endif()
message(STATUS "commando: no scenario piece linked (${in_sim} are the simulator's), no harness symbol")
