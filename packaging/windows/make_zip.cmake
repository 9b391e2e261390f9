# Stages and packs the Windows zip (run by the build: see windows.cmake).
#   cmake -DSTAGE=DIR -DZIP=FILE -DGAME=exe -DROADS=exe -DSDL_DLL=dll -DSDL_LICENSE=txt
#         -DHOST_GAME=native voidway -DHOST_DOC_DIR=its documents' folder -DSOURCE=dir -DVERSION=v
#         -DSTRIP=strip -DEPOCH=the release's time -P make_zip.cmake
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
foreach(program ${GAME} ${ROADS} ${SDL_DLL})
  get_filename_component(name ${program} NAME)
  # the header's time stamp: the release's, not the build's
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH} ${STRIP} -o ${STAGE}/${name} ${program}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "make_zip: cannot strip ${program}")
  endif()
endforeach()

# Text files for Windows: CRLF line ends, as Notepad of any age shows them.
function(text_file out content)
  string(REGEX REPLACE "\r?\n" "\r\n" content "${content}")
  file(WRITE ${STAGE}/${out} "${content}")
endfunction()
function(text_copy out in)
  if(NOT EXISTS ${in})
    message(FATAL_ERROR "make_zip: ${in} is missing")
  endif()
  file(READ ${in} content)
  text_file(${out} "${content}")
endfunction()

# The read-me carries the game's own --help text.
execute_process(COMMAND ${HOST_GAME} --help OUTPUT_VARIABLE HELP RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "make_zip: ${HOST_GAME} --help failed")
endif()
# Its options; where the files live on Windows the read-me says itself.
string(FIND "${HELP}" "\nFiles:" files_at)
if(files_at GREATER 0)
  string(SUBSTRING "${HELP}" 0 ${files_at} HELP)
endif()
string(REGEX REPLACE "\n+$" "" HELP "${HELP}")
# The host's help names the documents where an install puts them; in the
# zip they lie beside the game, and the read-me is README.txt (the Wine
# tests check the result against voidway.exe --help itself).
string(REGEX REPLACE "${HOST_DOC_DIR}/README.md" "README.txt beside voidway.exe" HELP "${HELP}")
string(REGEX REPLACE "${HOST_DOC_DIR}/([A-Za-z0-9._-]+)" "\\1 beside voidway.exe" HELP "${HELP}")

# The keys and the game controllers: the README's own Controls section, from
# Markdown to plain text.
file(READ ${SOURCE}/README.md source_readme)
string(FIND "${source_readme}" "\n## Controls\n" from)
if(from LESS 0)
  message(FATAL_ERROR "make_zip: README.md has no Controls section")
endif()
math(EXPR from "${from} + 13")
string(SUBSTRING "${source_readme}" ${from} -1 controls)
string(FIND "${controls}" "\n## " to)
string(SUBSTRING "${controls}" 0 ${to} controls)
string(REPLACE ";" "@SEMICOLON@" controls "${controls}")
string(REPLACE "\n" ";" controls "${controls}")
set(key_width 0)
foreach(line IN LISTS controls)
  if(line MATCHES "^[|] ([^|]+) [|] ([^|]+) [|]$")
    string(LENGTH "${CMAKE_MATCH_1}" length)
    if(length GREATER key_width)
      set(key_width ${length})
    endif()
  endif()
endforeach()
set(CONTROLS "")
foreach(line IN LISTS controls)
  if(line MATCHES "^[|] *-+ *[|]" OR line MATCHES "^[|] key [|] action [|]$")
    continue()
  elseif(line MATCHES "^[|] ([^|]+) [|] ([^|]+) [|]$")
    set(key "${CMAKE_MATCH_1}")
    set(action "${CMAKE_MATCH_2}")
    string(LENGTH "${key}" length)
    math(EXPR pad "${key_width} - ${length} + 2")
    string(REPEAT " " ${pad} spaces)
    set(line "  ${key}${spaces}${action}")
  endif()
  string(APPEND CONTROLS "${line}\n")
endforeach()
# what belongs to the source alone: its test files
string(REGEX REPLACE " [(]`tests/[^`]+` is one[)]" "" CONTROLS "${CONTROLS}")
string(REPLACE "**" "" CONTROLS "${CONTROLS}")
string(REPLACE "`" "" CONTROLS "${CONTROLS}")
string(REPLACE "@SEMICOLON@" ";" CONTROLS "${CONTROLS}")
string(REGEX REPLACE "^\n+|\n+$" "" CONTROLS "${CONTROLS}")

file(READ ${SOURCE}/packaging/windows/README.txt.in readme)
string(REPLACE "@VERSION@" "${VERSION}" readme "${readme}")
string(REPLACE "@CONTROLS@" "${CONTROLS}" readme "${readme}")
string(REPLACE "@HELP@" "${HELP}" readme "${readme}")
text_file(README.txt "${readme}")
# The documents the help texts name, and the pack to start from.
text_copy(road-packs.md ${SOURCE}/docs/road-packs.md)
text_copy(replays.md ${SOURCE}/docs/replays.md)
text_copy(first-flight.pack ${SOURCE}/examples/first-flight.pack)
text_copy(LICENSE.txt ${SOURCE}/LICENSE)
text_copy(SDL2-LICENSE.txt ${SDL_LICENSE})
text_copy(zlib-LICENSE.txt /usr/share/doc/libz-mingw-w64-dev/copyright)
# The C++ runtime and the threads library are linked into the programs.
text_copy(MinGW-w64-LICENSE.txt /usr/share/doc/mingw-w64-x86-64-dev/copyright)

get_filename_component(top ${STAGE} NAME)
get_filename_component(parent ${STAGE} DIRECTORY)
file(REMOVE ${ZIP})
# In name order, each file with the release's time.
file(GLOB entries RELATIVE ${parent} ${STAGE}/*)
list(SORT entries)
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
string(TIMESTAMP mtime "%Y-%m-%d %H:%M:%S UTC" UTC)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip --mtime=${mtime} ${entries}
                WORKING_DIRECTORY ${parent} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "make_zip: cannot pack ${ZIP}")
endif()
