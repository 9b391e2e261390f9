# Stages and packs the Windows zip (run by the build: see windows.cmake).
#   cmake -DSTAGE=DIR -DZIP=FILE -DGAME=exe -DROADS=exe -DSDL_DLL=dll -DSDL_LICENSE=txt
#         -DHOST_GAME=native voidway -DSOURCE=dir -DVERSION=v -DSTRIP=strip -P make_zip.cmake
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
foreach(program ${GAME} ${ROADS} ${SDL_DLL})
  get_filename_component(name ${program} NAME)
  execute_process(COMMAND ${STRIP} -o ${STAGE}/${name} ${program} RESULT_VARIABLE failed)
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
file(READ ${SOURCE}/packaging/windows/README.txt.in readme)
string(REPLACE "@VERSION@" "${VERSION}" readme "${readme}")
string(REPLACE "@HELP@" "${HELP}" readme "${readme}")
text_file(README.txt "${readme}")
text_copy(LICENSE.txt ${SOURCE}/LICENSE)
text_copy(SDL2-LICENSE.txt ${SDL_LICENSE})
text_copy(zlib-LICENSE.txt /usr/share/doc/libz-mingw-w64-dev/copyright)
# The C++ runtime and the threads library are linked into the programs.
text_copy(MinGW-w64-LICENSE.txt /usr/share/doc/mingw-w64-x86-64-dev/copyright)

get_filename_component(top ${STAGE} NAME)
get_filename_component(parent ${STAGE} DIRECTORY)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${top}
                WORKING_DIRECTORY ${parent} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "make_zip: cannot pack ${ZIP}")
endif()
