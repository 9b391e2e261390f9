# Fails when a source file under SRC includes against the folders' order of
# docs/ARCHITECTURE.md. Run as: cmake -DSRC=<src dir> -P include_order.cmake
#
# A folder may include from itself and from the folders after it in ORDER, and
# no two modules of the game (a header and its source) may include each other;
# the seam in platform/ is one layer whose files serve each other.
# The back ends under platform/ are seen only by themselves and by the program
# entry, which picks one; SDL and Emscripten headers only by their back end.
# The system's own files (platform/posix, platform/windows) are seen only by
# themselves; the Windows headers only by platform/windows.
# Every file of a source kind is read (.inc and the like as well); an include
# names its header from src/ without '..' and never through a macro; an
# `extern` declaration stands only in the header of the folder that owns the
# name, never written by hand in a source file or a second header.

set(ORDER app shell sim gfx sound input road data platform base)
set(BACK_ENDS sdl headless web posix windows)
set(ENTRY app/main.cpp)
# Crossings still to be removed, as "file->included header".
set(KNOWN
  base/png.cpp->platform/platform.h base/png.cpp->platform/system.h
  platform/headless/headless.h->app/options.h platform/posix/folders.cpp->app/user_dirs.h
  platform/sdl/sdl_backend.cpp->app/user_dirs.h platform/sdl/sdl_input.h->app/options.h
  platform/sdl/sdl_video.h->app/options.h platform/window.h->app/options.h
  platform/window/settings.h->app/options.h platform/windows/folders.cpp->app/user_dirs.h)

if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "include_order: give -DSRC=<src dir>")
endif()

get_filename_component(SRC "${SRC}" ABSOLUTE)
set(SOURCE_KINDS h hh hpp hxx inc inl ipp tpp c cc cpp cxx)
set(HEADER_KINDS h hh hpp hxx inc inl ipp tpp)
set(patterns "")
foreach(kind ${SOURCE_KINDS})
  list(APPEND patterns "${SRC}/*.${kind}")
endforeach()
file(GLOB_RECURSE files RELATIVE "${SRC}" ${patterns})
list(SORT files)
set(faults 0)
set(edges "")
set(extern_names "")

function(fault file text)
  message("src/${file}: ${text}")
  math(EXPR n "${faults} + 1")
  set(faults ${n} PARENT_SCOPE)
endfunction()

foreach(file ${files})
  string(REGEX MATCH "^[^/]+" folder "${file}")
  list(FIND ORDER "${folder}" rank)
  if(rank LESS 0)
    fault("${file}" "lies in folder '${folder}', which has no place in the order")
    continue()
  endif()
  set(back_end "")
  if(file MATCHES "^platform/([^/]+)/")
    set(back_end "${CMAKE_MATCH_1}")
  endif()

  file(READ "${SRC}/${file}" text)
  string(REGEX MATCH "[^.]+$" kind "${file}")
  list(FIND HEADER_KINDS "${kind}" is_header)

  # Includes that name no file: through a macro.
  string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*include[ \t]+[A-Za-z_][^\n]*" macro_includes "${text}")
  foreach(line ${macro_includes})
    string(STRIP "${line}" line)
    fault("${file}" "includes through a macro (${line}): name the header itself")
  endforeach()

  # extern declarations: only in a header, and each name in one header only.
  string(REGEX MATCHALL "(^|\n)[ \t]*extern[ \t]+[^\"\n][^;\n]*;" externs "${text}")
  foreach(declaration ${externs})
    string(STRIP "${declaration}" declaration)
    string(REGEX REPLACE ";$" "" head "${declaration}")
    string(REGEX REPLACE "([ \t]*\\[[^]]*\\])+$" "" head "${head}")
    string(STRIP "${head}" head)
    string(REGEX REPLACE "^.*[^A-Za-z0-9_]" "" name "${head}")
    if(head MATCHES "\\(\\*([A-Za-z_][A-Za-z0-9_]*)\\)")
      set(name "${CMAKE_MATCH_1}")
    endif()
    if(is_header LESS 0)
      fault("${file}" "declares `${name}` by hand (${declaration}): include the header that declares it")
      continue()
    endif()
    list(FIND extern_names "${name}" seen)
    if(seen GREATER -1)
      list(GET extern_owners ${seen} owner)
      fault("${file}" "declares `${name}`, which ${owner} declares already: include that header")
    else()
      list(APPEND extern_names "${name}")
      list(APPEND extern_owners "${file}")
    endif()
  endforeach()

  string(REGEX MATCHALL "#include[ \t]*[\"<][^\">]+[\">]" includes "${text}")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include[ \t]*[\"<]([^\">]+)[\">]$" "\\1" header "${line}")
    if(line MATCHES "<")
      if(header MATCHES "^SDL" AND NOT back_end STREQUAL "sdl")
        fault("${file}" "includes <${header}>: SDL headers belong to platform/sdl")
      elseif(header MATCHES "^emscripten" AND NOT back_end STREQUAL "web")
        fault("${file}" "includes <${header}>: Emscripten headers belong to platform/web")
      elseif(header MATCHES "^(windows|shlobj|shellapi|psapi|knownfolders|io)\\.h$" AND NOT back_end STREQUAL "windows")
        fault("${file}" "includes <${header}>: Windows headers belong to platform/windows")
      endif()
      continue()
    endif()
    if(NOT header MATCHES "/")
      fault("${file}" "includes \"${header}\": name the header's folder")
      continue()
    endif()
    if(header MATCHES "(^|/)\\.\\.?/")
      fault("${file}" "includes \"${header}\": name the header from src/, without '..' or '.'")
      continue()
    endif()
    list(FIND KNOWN "${file}->${header}" known)
    if(known GREATER -1)
      continue()
    endif()
    string(REGEX REPLACE "\\.[a-z]+$" "" from_module "${file}")
    string(REGEX REPLACE "\\.[a-z]+$" "" to_module "${header}")
    if(NOT from_module STREQUAL to_module AND NOT folder STREQUAL "platform")
      list(APPEND edges "${from_module}->${to_module}")
    endif()
    string(REGEX MATCH "^[^/]+" target "${header}")
    list(FIND ORDER "${target}" target_rank)
    if(target_rank LESS 0)
      fault("${file}" "includes \"${header}\" from a folder that has no place in the order")
    elseif(target_rank LESS rank)
      fault("${file}" "includes \"${header}\": ${folder} may not include ${target}, which lies above it")
    elseif(header MATCHES "^platform/([^/]+)/")
      list(FIND BACK_ENDS "${CMAKE_MATCH_1}" is_back_end)
      if(is_back_end GREATER -1 AND NOT back_end STREQUAL CMAKE_MATCH_1 AND NOT file STREQUAL ENTRY)
        fault("${file}" "includes \"${header}\": only the program entry and that back end see a back end")
      endif()
    endif()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES edges)
foreach(edge ${edges})
  string(REPLACE "->" ";" ends "${edge}")
  list(GET ends 0 from_module)
  list(GET ends 1 to_module)
  list(FIND edges "${to_module}->${from_module}" back)
  if(back GREATER -1 AND from_module STRLESS to_module)
    fault("${from_module}" "and ${to_module} include each other")
  endif()
endforeach()

list(LENGTH files count)
if(faults GREATER 0)
  message(FATAL_ERROR "include_order: ${faults} include(s) against the order, in ${count} files")
endif()
message(STATUS "include_order: ${count} files follow the order")
