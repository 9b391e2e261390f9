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

include(packaging/releases.cmake)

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
# A stripped install (the package's) also drops the compilers' notes, as
# Debian's own strip step does: nothing runs or debugs with them.
if(CMAKE_OBJCOPY)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(program voidway voidway-roads)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VOIDWAY_INSTALL_GAMESDIR}/\${program}\"
                        RESULT_VARIABLE failed)
        if(failed)
          message(FATAL_ERROR \"cannot drop the notes of \${program}\")
        endif()
      endforeach()
    endif()")
endif()
install(FILES packaging/${VOIDWAY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VOIDWAY_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${VOIDWAY_ICON_SIZES})
  install(FILES ${VOIDWAY_ICON_DIR}/voidway-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME voidway.png)
endforeach()
install(FILES ${VOIDWAY_MANPAGE}.gz ${VOIDWAY_ROADS_MANPAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# Every document a help text or manual page names, where they say it is.
# The licence is in the copyright file, as Debian wants it.
install(FILES README.md docs/road-packs.md docs/replays.md examples/first-flight.pack
              ${CMAKE_BINARY_DIR}/copyright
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
# The programs name their documents by the configured prefix, so a package
# is made only from a build configured for the place it installs to.
set(VOIDWAY_CONFIGURED_PREFIX ${CMAKE_INSTALL_PREFIX})
configure_file(packaging/cpack_options.cmake.in ${CMAKE_BINARY_DIR}/cpack_options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/cpack_options.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A native package: these sources carry their own packaging and changelog.
include(CPack)
