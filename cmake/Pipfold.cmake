# Small helpers so that every library, test and benchmark is declared the same way.

set(PIPFOLD_WARNINGS -Wall -Wextra)

# pipfold_library(NAME SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
function(pipfold_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${PIPFOLD_WARNINGS})
  # With the fuzz targets, the libraries they drive carry libFuzzer's coverage counters.
  if(PIPFOLD_BUILD_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
endfunction()

# pipfold_executable(NAME SOURCES ... [DEPS ...])
function(pipfold_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${PIPFOLD_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  if(NOT EMSCRIPTEN)
    # Every symbol bound at start and the tables then read-only, as Debian's hardening asks.
    target_link_options(${name} PRIVATE -Wl,-z,relro,-z,now)
  endif()
endfunction()

# pipfold_test(NAME SOURCES ... [DEPS ...]): one GoogleTest executable, its cases registered with CTest.
function(pipfold_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${PIPFOLD_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# pipfold_bench(NAME SOURCES ... [DEPS ...])
function(pipfold_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${PIPFOLD_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# Debian's hardening flags and path maps for the desktop build.
include(${CMAKE_CURRENT_LIST_DIR}/DebianFlags.cmake)
