# Compiler, linker and cache settings that every target shares.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

option(CORVANE_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(CORVANE_FUZZ "Build the fuzz targets (clang with libFuzzer), with the sanitizers" OFF)

# Screens and rules spend no time worth optimising harder; hot folders ask for more with OPTIMIZE.
add_compile_options(-O1 -g1 -fPIC -Wall -Wextra -Wno-missing-field-initializers -Werror)
# Replays must give the same floats on every processor.
add_compile_options(-ffp-contract=off)
# Code that runs once at launch is kept apart from the code that plays: static initialisers go to
# .text.startup, and the registrations of games and screens are declared cold (.text.unlikely); the
# linker below keeps both sections whole. Spread through the program, they would map most of its code
# into memory at launch, a page around each.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-freorder-functions>)
add_compile_definitions(_GLIBCXX_ASSERTIONS)

if(CORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  add_link_options(-fsanitize=address,undefined)
endif()

if(CORVANE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Warnings are held to the everyday compiler; another one's must not stop a fuzzing run.
  add_compile_options(-Wno-error)
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold -Wl,-z,keep-text-section-prefix)
endif()

# With paths made relative to the checkout, all checkouts on a machine share one cache. A header that
# changes while a file compiles (a merge during a build) must keep that object out of the cache, or
# another checkout would be served an object of the older header: the header time checks stay on.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
endif()

find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)
