# One target for each source folder, and the layering between them.

# Adds the folders that match the patterns, in the order given.
function(corvane_add_folders)
  foreach(pattern IN LISTS ARGN)
    file(GLOB lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern}/CMakeLists.txt)
    foreach(list IN LISTS lists)
      cmake_path(GET list PARENT_PATH folder)
      add_subdirectory(${folder})
    endforeach()
  endforeach()
endfunction()

# Precompiles HEADERS once, for all targets that name it in corvane_use_headers().
function(corvane_precompiled_headers name)
  cmake_parse_arguments(ARG "" "" "HEADERS;USES;OPTIONS" ${ARGN})
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
  add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
  target_link_libraries(${name} PRIVATE fmt::fmt glm::glm ${ARG_USES})
  target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${CORVANE_COMMON_HEADERS} ${ARG_HEADERS})
endfunction()

function(corvane_use_headers target headers)
  target_link_libraries(${target} PRIVATE fmt::fmt glm::glm)
  target_precompile_headers(${target} REUSE_FROM ${headers})
endfunction()

set(CORVANE_COMMON_HEADERS
    <algorithm> <any> <array> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory>
    <optional> <set> <span> <string> <string_view> <unordered_map> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
corvane_precompiled_headers(common_headers)
# A header precompiled at one optimisation level must not be used at another: GCC 12 crashes on it.
corvane_precompiled_headers(optimized_headers OPTIONS -O2)
corvane_precompiled_headers(test_headers HEADERS <gtest/gtest.h> <gmock/gmock.h> USES GTest::gmock OPTIONS -O0)

# corvane_library(<name> [OPTIMIZE] [HEADERS <precompiled>] [USES <public>...] [PRIVATE_USES <private>...])
#
# Makes the library corvane_<name> from every source below the current folder, except those in tests/
# and main.cpp. It can include only its own folder and the folders that it uses, because each folder is
# published through an include directory of its own.
function(corvane_library name)
  cmake_parse_arguments(ARG "OPTIMIZE" "HEADERS" "USES;PRIVATE_USES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h)
  list(FILTER sources EXCLUDE REGEX "(^|/)(tests/|main\\.cpp$)")
  set(target corvane_${name})
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC ${ARG_USES} PRIVATE ${ARG_PRIVATE_USES})
  if(NOT ARG_HEADERS AND ARG_OPTIMIZE)
    set(ARG_HEADERS optimized_headers)
  elseif(NOT ARG_HEADERS)
    set(ARG_HEADERS common_headers)
  endif()
  corvane_use_headers(${target} ${ARG_HEADERS})
  if(ARG_OPTIMIZE)
    target_compile_options(${target} PRIVATE -O2)
  endif()

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "^src/" "" folder ${folder})
  set(link ${PROJECT_BINARY_DIR}/include/${name}/${folder})
  cmake_path(GET link PARENT_PATH parent)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${link} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${PROJECT_BINARY_DIR}/include/${name})
endfunction()

# corvane_tests(<name> [USES <library>...] [ELSEWHERE <pattern>])
#
# Makes the test program <name>_tests from the sources of every tests/ folder below the current one.
# Tests that match the gtest <pattern> are left to tests that the caller adds, run in the surroundings
# they need (a display, say).
function(corvane_tests name)
  cmake_parse_arguments(ARG "" "ELSEWHERE" "USES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
  list(FILTER sources INCLUDE REGEX "(^|/)tests/")
  if(NOT BUILD_TESTING OR NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE corvane_${name} ${ARG_USES} GTest::gmock GTest::gtest_main)
  target_compile_options(${name}_tests PRIVATE -O0)
  # Tests that read their folder's files find it here; __FILE__ may name another checkout's copy when
  # the compiler cache shares objects between checkouts.
  target_compile_definitions(${name}_tests PRIVATE CORVANE_TEST_FOLDER="${CMAKE_CURRENT_SOURCE_DIR}")
  corvane_use_headers(${name}_tests test_headers)
  set(filter)
  if(ARG_ELSEWHERE)
    set(filter TEST_FILTER "-${ARG_ELSEWHERE}")
  endif()
  gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES ${filter} PROPERTIES TIMEOUT 600)
endfunction()
