# tanks_library(NAME DIR [RECURSE] [EXCLUDE SUBDIR ...] [DEPS ...])
# One static library per source folder; every .cpp below DIR belongs to it, so adding a file
# needs no CMake edit. EXCLUDE leaves out subfolders (relative to DIR) that are targets of their
# own. A folder without sources yet becomes an interface library.
function(tanks_library name dir)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS;EXCLUDE" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  endif()
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${sub}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tanks_test(NAME DIR [LABELS ...] [EXCLUDE SUBDIR ...] [DEPS ...])
# One GoogleTest executable per test folder, registered with CTest test by test. EXCLUDE leaves
# out subfolders (relative to DIR) that are libraries of their own.
function(tanks_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${sub}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TANKS_ASSET_DIR="${TANKS_ASSET_DIR}"
                                             TANKS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                       WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
                       PROPERTIES LABELS "${labels}" TIMEOUT 300)
endfunction()

# tanks_bench(NAME DIR [DEPS ...]): one Google Benchmark program per bench folder.
function(tanks_bench name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE TANKS_ASSET_DIR="${TANKS_ASSET_DIR}")
endfunction()

# tanks_fuzz(NAME SOURCE [DEPS ...] [SEEDS FILE_OR_FOLDER ...])
# A fuzz target (LLVMFuzzerTestOneInput in SOURCE, under tests/fuzz/): libFuzzer with TANKS_FUZZ
# (clang), otherwise our mutation driver. CTest runs each for a few seconds from its seeds; a
# longer run is the same program with a larger -max_total_time.
function(tanks_fuzz name source)
  cmake_parse_arguments(ARG "" "" "DEPS;SEEDS" ${ARGN})
  add_executable(${name} fuzz/${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE TANKS_ASSET_DIR="${TANKS_ASSET_DIR}")
  if(TANKS_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE fuzz/MutationDriver.cpp)
  endif()
  # libFuzzer adds what it finds to the first folder; keep that in the build tree.
  set(corpus "${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus/${name}")
  file(MAKE_DIRECTORY "${corpus}")
  add_test(NAME Fuzz.${name} COMMAND ${name} -max_total_time=4 -seed=1 -max_len=1048576 -timeout=30
                                     -rss_limit_mb=4096 "${corpus}" ${ARG_SEEDS}
           WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  set_tests_properties(Fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()
