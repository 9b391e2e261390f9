# The Windows release, cross-built with MinGW-w64 (windows.sh): the game as a
# window program with its icon, version information and manifest, the tests
# of the Windows files run under Wine, the road tool (voidway-roads, a
# console program, whose solver runs its workers one at a time in itself:
# tools/roads/processes_windows.cpp), and the zip a player unpacks.
enable_language(RC)
set(VOIDWAY_WINDOWS_DIR ${CMAKE_SOURCE_DIR}/packaging/windows)

# One resource script per program, from the same template.
function(voidway_resources target name description)
  set(VOIDWAY_RC_NAME ${name})
  set(VOIDWAY_RC_DESCRIPTION ${description})
  set(rc ${CMAKE_BINARY_DIR}/generated/${name}.rc)
  configure_file(${VOIDWAY_WINDOWS_DIR}/voidway.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS
    "${VOIDWAY_ICON_DIR}/voidway.ico;${VOIDWAY_WINDOWS_DIR}/voidway.manifest")
endfunction()

# No console window of its own: started from a console, it writes there.
set_target_properties(voidway PROPERTIES WIN32_EXECUTABLE ON)
voidway_resources(voidway voidway "Voidway")
add_dependencies(voidway icons)
# The system libraries the Windows files use.
target_link_libraries(voidway_platform PUBLIC shell32 ole32 psapi)

# The road tool, with the Windows form of its processes.
file(GLOB VOIDWAY_ROAD_TOOL_SOURCES CONFIGURE_DEPENDS tools/roads/*.cpp)
list(FILTER VOIDWAY_ROAD_TOOL_SOURCES EXCLUDE REGEX "_posix[.]cpp$")
add_library(voidway_road_tools STATIC ${VOIDWAY_ROAD_TOOL_SOURCES})
target_include_directories(voidway_road_tools PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(voidway_road_tools PUBLIC voidway_core)
add_executable(voidway-roads tools/voidway-roads.cpp)
target_link_libraries(voidway-roads PRIVATE voidway_road_tools)
voidway_resources(voidway-roads voidway-roads "Voidway road tool")
add_dependencies(voidway-roads icons)

# The tests of the Windows files, under Wine; GoogleTest from Debian's
# sources, built for Windows here.
include(CTest)
if(BUILD_TESTING AND EXISTS /usr/src/googletest/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  file(GLOB VOIDWAY_WINDOWS_TESTS CONFIGURE_DEPENDS tests/windows/*.cpp)
  add_executable(test_windows ${VOIDWAY_WINDOWS_TESTS})
  target_link_libraries(test_windows PRIVATE voidway_core gtest_main)
  target_include_directories(test_windows PRIVATE tests)
  add_test(NAME windows_files COMMAND test_windows)
  set_tests_properties(windows_files PROPERTIES
    ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine;WINEDEBUG=-all")
endif()

# ---- the zip ----------------------------------------------------------------
# voidway-VERSION-windows-x64.zip: the game, the road tool, SDL2.dll, the read-me
# (with the README's Controls and the --help text of the game itself), the
# documents the help texts name, the example pack, the licences.
set(VOIDWAY_ZIP_NAME voidway-${PROJECT_VERSION}-windows-x64)
set(VOIDWAY_ZIP_DIR ${CMAKE_BINARY_DIR}/${VOIDWAY_ZIP_NAME})
set(VOIDWAY_ZIP ${CMAKE_BINARY_DIR}/${VOIDWAY_ZIP_NAME}.zip)
# The documentation folder the host build's help names (its configure's).
load_cache(${VOIDWAY_HOST_TOOLS} READ_WITH_PREFIX HOST_ CMAKE_INSTALL_PREFIX)
set(VOIDWAY_HOST_DOC_DIR ${HOST_CMAKE_INSTALL_PREFIX}/share/doc/voidway)
get_target_property(VOIDWAY_SDL_DLL SDL2::SDL2 IMPORTED_LOCATION_RELEASE)
if(NOT VOIDWAY_SDL_DLL)
  get_target_property(VOIDWAY_SDL_DLL SDL2::SDL2 IMPORTED_LOCATION)
endif()
# The zip's stamps (the programs' headers, its files' times) are the
# release's, from the changelog: the same sources make the same zip.
include(packaging/releases.cmake)
add_custom_command(OUTPUT ${VOIDWAY_ZIP}
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${VOIDWAY_ZIP_DIR} -DZIP=${VOIDWAY_ZIP}
          -DGAME=$<TARGET_FILE:voidway> -DROADS=$<TARGET_FILE:voidway-roads> -DSDL_DLL=${VOIDWAY_SDL_DLL}
          -DSDL_LICENSE=${VOIDWAY_SDL_LICENSE} -DHOST_GAME=${VOIDWAY_HOST_TOOLS}/voidway
          -DHOST_DOC_DIR=${VOIDWAY_HOST_DOC_DIR}
          -DSOURCE=${CMAKE_SOURCE_DIR} -DVERSION=${PROJECT_VERSION} -DSTRIP=${CMAKE_STRIP}
          -DEPOCH=${VOIDWAY_RELEASE_EPOCH}
          -P ${VOIDWAY_WINDOWS_DIR}/make_zip.cmake
  DEPENDS voidway voidway-roads ${VOIDWAY_WINDOWS_DIR}/make_zip.cmake ${VOIDWAY_WINDOWS_DIR}/README.txt.in
          ${CMAKE_SOURCE_DIR}/LICENSE ${VOIDWAY_HOST_TOOLS}/voidway ${CMAKE_SOURCE_DIR}/README.md
          ${CMAKE_SOURCE_DIR}/docs/road-packs.md ${CMAKE_SOURCE_DIR}/docs/replays.md
          ${CMAKE_SOURCE_DIR}/examples/first-flight.pack ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Packing ${VOIDWAY_ZIP_NAME}.zip")
add_custom_target(zip ALL DEPENDS ${VOIDWAY_ZIP})
