# Compiler settings shared by every target of the project.

# ccache keeps its cache outside the tree (its own default folder), so a second build of the same
# sources, in this tree or after a clean, compiles only what changed. A source built with one of the
# precompiled headers below is cached only where ccache may leave the header's macros and time
# stamps aside; the launcher allows that for this build alone, the user's configuration stays.
find_program(KESTRION_CCACHE ccache)
if(KESTRION_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${KESTRION_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
    ${KESTRION_CCACHE})
endif()

# lld links the large test programs several times faster than the default linker.
find_program(KESTRION_LLD ld.lld)
if(KESTRION_LLD)
  add_link_options(-fuse-ld=lld)
endif()

add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE -Wall -Wextra)
# A unity build compiles a target's sources as a few translation units that include several of
# them each. GCC then warns of a test fixture in a source's anonymous namespace that the tests of the
# same source derive from, as it would for a header; all of them stay in the one translation unit.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(project_options INTERFACE -Wno-subobject-linkage)
endif()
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
  set_property(GLOBAL APPEND PROPERTY KESTRION_PCH_TESTS ${name}_tests)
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

# Precompiled headers. The standard library, GoogleTest and Qt are most of what a test or window
# source parses. Each kind is compiled once, in a small host target whose flags match those of its
# users (position-independent code as a test program or as a Qt library has it), and reused by all
# of them. Called once after the folders: every `kestrion_add_tests` program takes the test kind,
# the targets after QT the Qt kind. The header check compiles each header without them.
option(KESTRION_PCH "Precompile the standard library, GoogleTest and Qt headers" ON)
set(KESTRION_PCH_STD <algorithm> <array> <atomic> <chrono> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional> <set> <sstream> <string>
  <string_view> <thread> <unordered_map> <utility> <vector>)
function(kestrion_precompile_headers)
  cmake_parse_arguments(ARG "" "" "QT" ${ARGN})
  if(NOT KESTRION_PCH)
    return()
  endif()
  # ccache finds the header's use only when the preprocessed source names it.
  set(options $<$<AND:$<CXX_COMPILER_ID:GNU>,$<BOOL:${KESTRION_CCACHE}>>:-fpch-preprocess>)
  get_property(tests GLOBAL PROPERTY KESTRION_PCH_TESTS)
  if(tests)
    add_executable(kestrion_pch_tests EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
    target_link_libraries(kestrion_pch_tests PRIVATE project_options GTest::gtest GTest::gmock)
    target_precompile_headers(kestrion_pch_tests PRIVATE ${KESTRION_PCH_STD} <gtest/gtest.h> <gmock/gmock.h>)
    target_compile_options(kestrion_pch_tests PRIVATE ${options})
    foreach(target IN LISTS tests)
      target_precompile_headers(${target} REUSE_FROM kestrion_pch_tests)
      target_compile_options(${target} PRIVATE ${options})
    endforeach()
  endif()
  if(ARG_QT AND TARGET Qt6::Widgets)
    add_library(kestrion_pch_qt STATIC EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
    target_link_libraries(kestrion_pch_qt PRIVATE project_options Qt6::Widgets)
    target_precompile_headers(kestrion_pch_qt PRIVATE ${KESTRION_PCH_STD} <QtCore/QString> <QtCore/QTimer>
      <QtGui/QAction> <QtGui/QGuiApplication> <QtGui/QKeyEvent> <QtGui/QPainter> <QtGui/QStandardItemModel>
      <QtWidgets/QApplication> <QtWidgets/QCheckBox> <QtWidgets/QComboBox> <QtWidgets/QDialog>
      <QtWidgets/QFileDialog> <QtWidgets/QFormLayout> <QtWidgets/QGridLayout> <QtWidgets/QGroupBox>
      <QtWidgets/QHBoxLayout> <QtWidgets/QHeaderView> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
      <QtWidgets/QListWidget> <QtWidgets/QMenu> <QtWidgets/QPlainTextEdit> <QtWidgets/QPushButton>
      <QtWidgets/QStyle> <QtWidgets/QToolBar> <QtWidgets/QToolButton> <QtWidgets/QVBoxLayout>
      <QtWidgets/QWidget>)
    target_compile_options(kestrion_pch_qt PRIVATE ${options})
    foreach(target IN LISTS ARG_QT)
      if(TARGET ${target})
        target_precompile_headers(${target} REUSE_FROM kestrion_pch_qt)
        target_compile_options(${target} PRIVATE ${options})
      endif()
    endforeach()
  endif()
endfunction()
