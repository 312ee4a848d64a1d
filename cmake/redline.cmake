# Shared build helpers: one static library per source folder, one test binary per test folder.

set(REDLINE_WARNINGS -Wall -Wextra -Wpedantic)
if(REDLINE_WERROR)
  list(APPEND REDLINE_WARNINGS -Werror)
endif()
# GCC 12's inliner at -O2 and above reports overlaps and out-of-bounds reads inside the standard
# library's strings and shared pointers that cannot happen (known false positives); they would fail
# optimised builds with warnings as errors. Debug builds keep the warnings.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  foreach(flag -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow)
    list(APPEND REDLINE_WARNINGS $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${flag}>)
  endforeach()
endif()

# CI builds every test once and only needs a backtrace's files and lines from them: line tables alone
# take a good part off every compile. `cmake --preset debug` keeps full debug info for debugging.
option(REDLINE_LINE_TABLES_ONLY "Debug info as line tables only (-g1; scripts/test sets it on CI)" OFF)
if(REDLINE_LINE_TABLES_ONLY)
  add_compile_options(-g1)
endif()

# Linking the debug test programs and their debug info with GNU ld is a large part of a build; mold
# (installed by scripts/setup) links the same programs many times faster.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold REDLINE_LINKS_WITH_MOLD)
if(REDLINE_LINKS_WITH_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Nearly every file parses the standard library, glm and json, and every test gtest: parsing them
# once per build instead of once per file takes a quarter off a typical compile. Each target reuses one
# shared header (the compile options are the same everywhere); REDLINE_PCH=OFF builds without it,
# which is how to check that a file includes what it uses.
function(redline_pch_headers out kind)
  set(headers
    <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <sstream> <string>
    <string_view> <utility> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)
  if(kind STREQUAL "test")
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# redline_use_pch(TARGET lib|test [OWN]): TARGET reuses the shared precompiled header of its kind.
# OWN is for a target whose packages add definitions the shared header was not built with (SDL's
# _REENTRANT, which the C library's headers test): it precompiles the same headers for itself.
function(redline_use_pch target kind)
  if(NOT REDLINE_PCH)
    return()
  endif()
  redline_pch_headers(headers ${kind})
  if("OWN" IN_LIST ARGN)
    target_precompile_headers(${target} PRIVATE ${headers})
    return()
  endif()
  set(producer redline_pch_${kind})
  if(NOT TARGET ${producer})
    set(source ${PROJECT_BINARY_DIR}/pch/${kind}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "")
    add_library(${producer} OBJECT ${source})
    target_compile_options(${producer} PRIVATE ${REDLINE_WARNINGS})
    target_link_libraries(${producer} PRIVATE nlohmann_json::nlohmann_json glm::glm)
    if(kind STREQUAL "test")
      target_link_libraries(${producer} PRIVATE GTest::gtest GTest::gmock)
    endif()
    target_precompile_headers(${producer} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${producer})
endfunction()

# A test binary's files share most of what they compile (the fixtures, gtest's and the engine's
# templates): built as one file per batch, that code is compiled once per batch instead of once per
# file. Helpers are file-local, so a name two files of one folder share stops the build (rename one).
option(REDLINE_UNITY_TESTS "Compile each test binary's files in batches" ON)

# redline_library(NAME DIRS dir... [DEPS lib...] [PUBLIC_DEPS lib...] [OWN_PCH])
# Compiles every .cpp under the given folders (relative to the current folder).
function(redline_library name)
  cmake_parse_arguments(L "OWN_PCH" "" "DIRS;DEPS;PUBLIC_DEPS;EXCLUDE" ${ARGN})
  if(NOT L_DIRS)
    set(L_DIRS .)
  endif()
  set(sources)
  foreach(dir ${L_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern ${L_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  # A folder being started has no sources yet: skip it rather than stop everyone's configure.
  if(NOT sources)
    message(STATUS "redline: ${name} has no sources yet, skipped")
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${REDLINE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC_DEPS} PRIVATE ${L_DEPS})
  if(L_OWN_PCH)
    set(own OWN)
  endif()
  redline_use_pch(${name} lib ${own})
endfunction()

# redline_link_assets(TARGET): the game's shipped files beside the program, where it looks for them.
function(redline_link_assets target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${PROJECT_SOURCE_DIR}/assets $<TARGET_FILE_DIR:${target}>/assets
    VERBATIM)
endfunction()

# redline_test(LIBS lib... [LABELS extra...] [SOURCES file...] [TIMEOUT s] [OWN_PCH])
# The binary's name and labels come from the folder, so `ctest -L <folder>` always finds it:
# tests/game/controls/pictures builds test_game_controls_pictures with the labels controls and
# pictures; tests/platform/ui builds test_platform_ui with platform and ui. LABELS adds more.
# The name is left in REDLINE_TEST for the caller. Without SOURCES, every .cpp in the folder.
function(redline_test)
  cmake_parse_arguments(T "OWN_PCH" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "redline_test: unexpected '${T_UNPARSED_ARGUMENTS}' (the name comes from the folder)")
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" ";" parts "${folder}")
  string(REPLACE "/" "_" name "test_${folder}")
  set(labels ${parts})
  list(REMOVE_ITEM labels game)
  list(APPEND labels ${T_LABELS})
  set(REDLINE_TEST ${name} PARENT_SCOPE)
  if(NOT T_SOURCES)
    file(GLOB T_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  # The sanitizers run the same work many times slower.
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 5")
  endif()
  if(NOT T_SOURCES)
    message(STATUS "redline: ${name} has no sources yet, skipped")
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${REDLINE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(T_OWN_PCH)
    set(own OWN)
  endif()
  redline_use_pch(${name} test ${own})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${REDLINE_UNITY_TESTS})
  redline_link_assets(${name})
  gtest_discover_tests(${name}
    PROPERTIES TIMEOUT ${T_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
  # A list passed through PROPERTIES keeps only its first label; the folder's labels reach every
  # discovered test.
  set_property(DIRECTORY APPEND PROPERTY LABELS ${labels})
endfunction()

# Adds every direct or nested subfolder of the current folder that holds a CMakeLists.txt.
function(redline_add_subfolders)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list ${lists})
    get_filename_component(dir ${list} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()
