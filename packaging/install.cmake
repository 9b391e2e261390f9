# What `cmake --install` puts in place, and the Debian package `cpack -G DEB`
# makes of it (see the README). Honours CMAKE_INSTALL_PREFIX and DESTDIR.
include(GNUInstallDirs)
set(VOIDWAY_APP_ID org.voidway.Voidway)
set(VOIDWAY_MAINTAINER "Voidway maintainers <maintainers@voidway.invalid>" CACHE STRING
    "Name and address of whoever builds the package, as the package and its changelog give them")
# The game and its road-pack tool go where the system keeps games (in PATH on
# Debian and Ubuntu), their manual pages in section 6.
set(VOIDWAY_INSTALL_GAMESDIR games CACHE STRING "Where the programs go, under the prefix (bin on systems without games in PATH)")
set(VOIDWAY_SCREENSHOT_URL "" CACHE STRING
    "Web address of a folder holding docs/shots' pictures, for the AppStream entry's screenshots (none when empty)")

# The release: the changelog's first entry names the version and its date.
file(STRINGS packaging/changelog changelog_lines)
list(GET changelog_lines 0 changelog_head)
if(NOT changelog_head MATCHES "^voidway \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with '${changelog_head}', not the version ${PROJECT_VERSION}")
endif()
foreach(line ${changelog_lines})
  if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(day ${CMAKE_MATCH_1})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    if(day LESS 10)
      set(day 0${day})
    endif()
    if(month LESS 10)
      set(month 0${month})
    endif()
    set(VOIDWAY_RELEASE_DATE ${CMAKE_MATCH_3}-${month}-${day})
    break()
  endif()
endforeach()
if(NOT VOIDWAY_RELEASE_DATE)
  message(FATAL_ERROR "packaging/changelog: the first entry has no ' -- NAME <ADDRESS>  DATE' line")
endif()

# Files made from templates: the metainfo with its release and screenshots,
# the changelog and the copyright file with the packager and the licence.
set(VERSION ${PROJECT_VERSION})
set(RELEASE_DATE ${VOIDWAY_RELEASE_DATE})
set(MAINTAINER ${VOIDWAY_MAINTAINER})
set(SCREENSHOTS "")
if(VOIDWAY_SCREENSHOT_URL)
  string(REGEX REPLACE "/+$" "" shot_base "${VOIDWAY_SCREENSHOT_URL}")
  set(SCREENSHOTS "\n  <screenshots>")
  foreach(shot "title;The title screen" "run;A run in the demo, with its caption" "menu;The road menu over the hall of fame")
    list(GET shot 0 shot_name)
    list(GET shot 1 shot_caption)
    set(kind "")
    if(shot_name STREQUAL "title")
      set(kind " type=\"default\"")
    endif()
    string(APPEND SCREENSHOTS "\n    <screenshot${kind}>\n      <caption>${shot_caption}</caption>\n"
           "      <image type=\"source\" width=\"320\" height=\"200\">${shot_base}/${shot_name}.png</image>\n"
           "    </screenshot>")
  endforeach()
  string(APPEND SCREENSHOTS "\n  </screenshots>")
endif()
set(VOIDWAY_METAINFO ${CMAKE_BINARY_DIR}/${VOIDWAY_APP_ID}.metainfo.xml)
configure_file(packaging/${VOIDWAY_APP_ID}.metainfo.xml.in ${VOIDWAY_METAINFO} @ONLY)
configure_file(packaging/changelog ${CMAKE_BINARY_DIR}/changelog @ONLY)
file(READ LICENSE license)
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" license "${license}")  # title and copyright line
string(REGEX REPLACE "\n$" "" license "${license}")
string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " LICENSE_TEXT " ${license}")
configure_file(packaging/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)

# The road-pack tool's manual page, from its own --help text.
add_executable(help_manpage packaging/help_manpage.cpp)
set(VOIDWAY_ROADS_HELP ${CMAKE_BINARY_DIR}/voidway-roads.help)
set(VOIDWAY_ROADS_MANPAGE ${CMAKE_BINARY_DIR}/voidway-roads.6)
add_custom_command(OUTPUT ${VOIDWAY_ROADS_MANPAGE}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:voidway-roads> -DOUTPUT=${VOIDWAY_ROADS_HELP}
          -P ${CMAKE_SOURCE_DIR}/packaging/capture_help.cmake
  COMMAND help_manpage ${CMAKE_SOURCE_DIR}/packaging/voidway-roads.6.in ${VOIDWAY_ROADS_HELP}
          ${VOIDWAY_ROADS_MANPAGE} ${PROJECT_VERSION}
  DEPENDS voidway-roads help_manpage ${CMAKE_SOURCE_DIR}/packaging/voidway-roads.6.in
          ${CMAKE_SOURCE_DIR}/packaging/capture_help.cmake
  COMMENT "Writing the manual page of voidway-roads")
add_custom_target(roads_manpage ALL DEPENDS ${VOIDWAY_ROADS_MANPAGE})

# Manual pages and the changelog are installed compressed, as Debian wants
# them (gzip -9n: no name or time inside, so the same bytes every build).
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(VOIDWAY_COMPRESSED)
foreach(file ${VOIDWAY_MANPAGE} ${VOIDWAY_ROADS_MANPAGE} ${CMAKE_BINARY_DIR}/changelog)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND ${GZIP_EXECUTABLE} -9nkf ${file}
    DEPENDS ${file}
    COMMENT "Compressing ${file}")
  list(APPEND VOIDWAY_COMPRESSED ${file}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${VOIDWAY_COMPRESSED})
add_dependencies(compressed_docs manpage roads_manpage)

# Everything below: ./play.sh builds this target, so that an install after it
# finds every file.
add_custom_target(installed_files)
add_dependencies(installed_files voidway voidway-roads icons manpage compressed_docs)

install(TARGETS voidway voidway-roads RUNTIME DESTINATION ${VOIDWAY_INSTALL_GAMESDIR})
install(FILES packaging/${VOIDWAY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VOIDWAY_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${VOIDWAY_ICON_SIZES})
  install(FILES ${VOIDWAY_ICON_DIR}/voidway-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME voidway.png)
endforeach()
install(FILES ${VOIDWAY_MANPAGE}.gz ${VOIDWAY_ROADS_MANPAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md LICENSE docs/road-packs.md examples/first-flight.pack ${CMAKE_BINARY_DIR}/copyright
              ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME voidway)
set(CPACK_PACKAGE_VENDOR "the Voidway authors")
set(CPACK_PACKAGE_CONTACT "${VOIDWAY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "A single-player action game in the style of the early 1990s: 26 roads of\n"
    "coloured slabs, a self-playing demo and a hall of fame, with integer physics,\n"
    "a PC-speaker synthesiser and sharp, aspect-correct scaling.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A native package: these sources carry their own packaging and changelog.
include(CPack)
