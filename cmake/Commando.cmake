# Adds every direct or nested folder of LAYER that holds a CMakeLists.txt,
# without descending into a folder that has one (it adds its own children).
function(commando_add_pieces layer)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*/CMakeLists.txt)
  list(SORT lists)
  set(added "")
  foreach(file IN LISTS lists)
    get_filename_component(dir ${file} DIRECTORY)
    set(nested FALSE)
    foreach(parent IN LISTS added)
      string(FIND "${dir}/" "${parent}/" at)
      if(at EQUAL 0)
        set(nested TRUE)
      endif()
    endforeach()
    if(NOT nested)
      add_subdirectory(${dir})
      list(APPEND added ${dir})
    endif()
  endforeach()
endfunction()

# commando_library(NAME SOURCES... [DEPS targets...]): a piece's library, its headers
# reachable as "folder/Header.h" from the repository root.
function(commando_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# commando_test(NAME SOURCES... DEPS targets...): one GoogleTest program under ctest.
function(commando_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE COMMANDO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# commando_bench(NAME SOURCES... DEPS targets...): one Google Benchmark program.
function(commando_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE COMMANDO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
