# The version of the build. Every module carries it twice: as constants compiled in
# (KestrionVersion.h) and as a version note in its ELF file, which CModuleVersion reads without
# loading the module; resource libraries are accepted only with the program's own version.

if(PROJECT_VERSION_TWEAK STREQUAL "")
  set(KESTRION_VERSION_BUILD 0)
else()
  set(KESTRION_VERSION_BUILD ${PROJECT_VERSION_TWEAK})
endif()
set(KESTRION_VERSION_TEXT
  "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.${KESTRION_VERSION_BUILD}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/KestrionVersion.h.in
  ${PROJECT_BINARY_DIR}/generated/KestrionVersion.h @ONLY)

# Adds the version note to a program or shared library:
# `kestrion_add_version_note(<target> [VERSION a.b.c.d] [LANGUAGE_ID 0x0407] [DESCRIPTION text])`.
# VERSION defaults to the build's version, LANGUAGE_ID (the LANGID of the module's texts) to
# English 0x0409; a language library gives its own.
function(kestrion_add_version_note target)
  cmake_parse_arguments(ARG "" "VERSION;LANGUAGE_ID;DESCRIPTION" "" ${ARGN})
  if(NOT DEFINED ARG_VERSION)
    set(ARG_VERSION ${KESTRION_VERSION_TEXT})
  endif()
  if(NOT DEFINED ARG_LANGUAGE_ID)
    set(ARG_LANGUAGE_ID 0x0409)
  endif()
  if(NOT DEFINED ARG_DESCRIPTION)
    set(ARG_DESCRIPTION ${target})
  endif()
  set(NOTE_VERSION ${ARG_VERSION})
  set(NOTE_LANGUAGE_ID ${ARG_LANGUAGE_ID})
  set(NOTE_DESCRIPTION ${ARG_DESCRIPTION})
  set(NOTE_PRODUCT_VERSION ${KESTRION_VERSION_TEXT})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_note.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionNote.cpp.in ${source} @ONLY)
  target_sources(${target} PRIVATE ${source})
endfunction()

# A resource library (a language or OEM library): a shared library named exactly output_name.so
# that exports only its resource table (platform/ResourceTable.h) and carries the version note.
# `kestrion_add_resource_library(<target> OUTPUT_NAME name SOURCES ... [VERSION v] [LANGUAGE_ID id])`
function(kestrion_add_resource_library target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;VERSION;LANGUAGE_ID" "SOURCES" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${target} PRIVATE project_options)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${ARG_OUTPUT_NAME}
    PREFIX ""
    SUFFIX ".so"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  set(note_arguments)
  if(DEFINED ARG_VERSION)
    list(APPEND note_arguments VERSION ${ARG_VERSION})
  endif()
  if(DEFINED ARG_LANGUAGE_ID)
    list(APPEND note_arguments LANGUAGE_ID ${ARG_LANGUAGE_ID})
  endif()
  kestrion_add_version_note(${target} ${note_arguments})
endfunction()
