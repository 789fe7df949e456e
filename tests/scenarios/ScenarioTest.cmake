# commando_scenario_test(NAME ARGS args... [DEFINES VAR=VALUE...]): one ctest running
# commando-sim on a fresh preference folder through RunScenario.cmake (see there for
# the DEFINES it takes: EXPECT, OUTPUT, SETTINGS, GARBAGE).
function(commando_scenario_test name)
  cmake_parse_arguments(ARG "" "" "ARGS;DEFINES" ${ARGN})
  list(JOIN ARG_ARGS "|" args)
  set(defines "")
  foreach(d IN LISTS ARG_DEFINES)
    list(APPEND defines "-D${d}")
  endforeach()
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:commando-sim>
                   -DDATA=${CMAKE_CURRENT_BINARY_DIR}/data/${name} "-DARGS=${args}" ${defines}
                   -P ${PROJECT_SOURCE_DIR}/tests/scenarios/RunScenario.cmake)
endfunction()
