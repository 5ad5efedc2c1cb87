# Compiler settings shared by every target of the project.

# ccache keeps its cache outside the tree (its own default folder), so a second build of the same
# sources, in this tree or after a clean, compiles only what changed.
find_program(KESTRION_CCACHE ccache)
if(KESTRION_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${KESTRION_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KESTRION_CCACHE})
endif()

add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE -Wall -Wextra)
target_compile_definitions(project_options INTERFACE
  KESTRION_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

option(KESTRION_FUZZ "Build the libFuzzer targets under fuzz/ (clang only)" OFF)
if(KESTRION_FUZZ)
  # Undefined behaviour ends a run as a crash does, as in the sanitizer build.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(KESTRION_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

option(KESTRION_TSAN "Build with ThreadSanitizer (the tsan preset builds only the threaded libraries' tests)" OFF)
if(KESTRION_TSAN)
  if(KESTRION_SANITIZE OR KESTRION_FUZZ)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Registers the GoogleTest executable of a folder: `kestrion_add_tests(<folder> SOURCES ... LIBS ...)`.
function(kestrion_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name}_tests ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  target_link_libraries(${name}_tests PRIVATE ${ARG_LIBS} test_support project_options GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}_tests
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES TIMEOUT 120 LABELS ${name}
    DISCOVERY_TIMEOUT 60)
endfunction()

# Registers a python script under tests/peers as a ctest case.
function(kestrion_add_peer_test name script)
  find_program(PYTHON3 python3 REQUIRED)
  add_test(NAME ${name} COMMAND ${PYTHON3} ${PROJECT_SOURCE_DIR}/tests/peers/${script} ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "TZ=UTC;LC_ALL=C")
endfunction()

# A reader plug-in: a shared library in the program folder that exports exactly the two reader
# functions. `kestrion_add_reader_plugin(<name> SOURCES ... LIBS ... DEFINE <macro>)`.
function(kestrion_add_reader_plugin name)
  cmake_parse_arguments(ARG "" "DEFINE" "SOURCES;LIBS" ${ARGN})
  set(exports ${PROJECT_SOURCE_DIR}/cmake/reader_plugin_exports.map)
  add_library(${name} SHARED ${ARG_SOURCES})
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINE})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} project_options)
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${KESTRION_PROGRAM_DIR}
    LINK_DEPENDS ${exports}
    LINK_OPTIONS "-Wl,--exclude-libs,ALL;-Wl,--version-script=${exports}")
endfunction()
