# Fails when a source file under SRC includes or declares against the map of
# the layers in MAP (SRC/../docs/ARCHITECTURE.md unless given). Run as:
#   cmake -DSRC=<src dir> [-DMAP=<architecture.md>] -P include_order.cmake
#
# The map's block under "## The layers and their links" has a line for each
# layer, "NAME -> LOWER ...": a file may include from its own layer and from
# every layer the map puts below it, and no two modules (a header and its
# source) include each other. A folder of src/ is a layer; so is a folder of
# platform/ that the map names (the back ends), and the seam's other folders
# are rooms of the platform layer. The back ends are seen only by themselves
# and by the program entry, which picks one; SDL, Emscripten and Windows
# headers only by their back end. Every file of a source kind is read (.inc
# and the like as well); an include, in quotes or in angle brackets and with
# any spacing after '#', names its header from src/ without '..' and never
# through a macro. A name of another layer is never declared by hand: an
# `extern` stands only in the header that owns the name, a function's
# declaration only in its own layer's headers, and a file opens only the
# namespaces its own layer's headers open.

set(ENTRY app/main.cpp)
set(BACK_ENDS sdl headless web no_window posix windows)

if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "include_order: give -DSRC=<src dir>")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)
if(NOT MAP)
  get_filename_component(MAP "${SRC}/../docs/ARCHITECTURE.md" ABSOLUTE)
endif()

# The map: each layer and the layers right below it, then everything below.
include(${CMAKE_CURRENT_LIST_DIR}/layers/read_map.cmake)
voidway_read_layer_map("${MAP}")
foreach(layer ${LAYERS})
  set(below_${layer} ${LINKS_${layer}})
endforeach()
foreach(round RANGE 16)
  foreach(layer ${LAYERS})
    set(all ${below_${layer}})
    foreach(lower ${below_${layer}})
      list(APPEND all ${below_${lower}})
    endforeach()
    list(REMOVE_DUPLICATES all)
    set(below_${layer} ${all})
  endforeach()
endforeach()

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

# A file's layer: its folder, or for the seam's folders a back end that the
# map names; the seam's other rooms are the platform layer's.
function(layer_of file out)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  if(folder STREQUAL "platform" AND file MATCHES "^platform/([^/]+)/")
    list(FIND LAYERS "${CMAKE_MATCH_1}" named)
    if(named GREATER -1)
      set(folder "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# A function declared at the top level of a file (not defined, not static),
# and a namespace opened there.
set(DECLARATION "(^|\n)([A-Za-z_][A-Za-z0-9_:<>,*& ]*[ *&])([A-Za-z_][A-Za-z0-9_]*)\\(([^;{}()]|\\([^;{}()]*\\))*\\)( const)?( noexcept)?;")
# (A match's own ';' parts a CMake list: its head is read again alone.)
set(DECLARATION_HEAD "(^|\n)([A-Za-z_][A-Za-z0-9_:<>,*& ]*[ *&])([A-Za-z_][A-Za-z0-9_]*)\\(")
set(NAMESPACE "(^|\n)namespace[ \t]+([A-Za-z_][A-Za-z0-9_:]*)[ \t]*{")

# The namespace a file's top-level declarations stand in: the first it opens
# (a file of this tree opens one at most), else the global one.
function(namespace_of text out)
  set(space "")
  if(text MATCHES "${NAMESPACE}")
    set(space "${CMAKE_MATCH_2}")
  endif()
  set(${out} "${space}" PARENT_SCOPE)
endfunction()

# First the headers: which layer declares which function, and which layers
# open which namespaces.
set(declared "")
foreach(file ${files})
  string(REGEX MATCH "[^.]+$" kind "${file}")
  list(FIND HEADER_KINDS "${kind}" is_header)
  if(is_header LESS 0)
    continue()
  endif()
  layer_of("${file}" layer)
  file(READ "${SRC}/${file}" text)
  namespace_of("${text}" space)
  string(REGEX MATCHALL "${DECLARATION}" declarations "${text}")
  foreach(declaration ${declarations})
    string(REGEX MATCH "${DECLARATION_HEAD}" ignored "${declaration}")
    set(name "${space}::${CMAKE_MATCH_3}")
    if(NOT CMAKE_MATCH_2 MATCHES "^(static|return|else|using|typedef) " AND NOT DEFINED owner_${name})
      set(owner_${name} "${file}")
      set(owner_layer_${name} "${layer}")
    endif()
  endforeach()
  string(REGEX MATCHALL "${NAMESPACE}" opened "${text}")
  foreach(opening ${opened})
    string(REGEX MATCH "${NAMESPACE}" ignored "${opening}")
    list(APPEND namespaces_${layer} "${CMAKE_MATCH_2}")
  endforeach()
endforeach()

foreach(file ${files})
  layer_of("${file}" layer)
  list(FIND LAYERS "${layer}" known_layer)
  if(known_layer LESS 0)
    fault("${file}" "lies in folder '${layer}', which the map of the layers does not name")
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

  # Functions of another layer declared here by hand.
  namespace_of("${text}" space)
  string(REGEX MATCHALL "${DECLARATION}" declarations "${text}")
  foreach(declaration ${declarations})
    string(REGEX MATCH "${DECLARATION_HEAD}" ignored "${declaration}")
    set(bare "${CMAKE_MATCH_3}")
    set(name "${space}::${bare}")
    if(DEFINED owner_${name} AND NOT owner_layer_${name} STREQUAL layer
       AND NOT CMAKE_MATCH_2 MATCHES "^(static|return|else|using|typedef) ")
      fault("${file}" "declares `${bare}` of ${owner_${name}} by hand: include that header")
    endif()
  endforeach()

  # Namespaces of other layers, reopened: only a back end, which implements
  # the seam's interfaces, opens one that its own headers do not.
  list(FIND BACK_ENDS "${layer}" is_back_end)
  string(REGEX MATCHALL "${NAMESPACE}" opened "${text}")
  foreach(opening ${opened})
    string(REGEX MATCH "${NAMESPACE}" ignored "${opening}")
    list(FIND namespaces_${layer} "${CMAKE_MATCH_2}" own)
    if(own LESS 0 AND is_back_end LESS 0)
      fault("${file}" "opens namespace `${CMAKE_MATCH_2}`, which no header of ${layer} opens")
    endif()
  endforeach()

  string(REGEX MATCHALL "#[ \t]*include[ \t]*[\"<][^\">\n]+[\">]" includes "${text}")
  foreach(line ${includes})
    string(REGEX REPLACE "^#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]$" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" target_folder "${header}")
    list(FIND LAYERS "${target_folder}" of_this_tree)
    if(line MATCHES "<" AND (of_this_tree LESS 0 OR NOT header MATCHES "/"))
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
    string(REGEX REPLACE "\\.[a-z]+$" "" from_module "${file}")
    string(REGEX REPLACE "\\.[a-z]+$" "" to_module "${header}")
    if(NOT from_module STREQUAL to_module)
      list(APPEND edges "${from_module}->${to_module}")
    endif()
    layer_of("${header}" target)
    list(FIND LAYERS "${target}" target_known)
    list(FIND below_${layer} "${target}" is_below)
    set(seen_back_end -1)
    if(header MATCHES "^platform/([^/]+)/" AND NOT back_end STREQUAL CMAKE_MATCH_1 AND NOT file STREQUAL ENTRY)
      list(FIND BACK_ENDS "${CMAKE_MATCH_1}" seen_back_end)
    endif()
    if(target_known LESS 0)
      fault("${file}" "includes \"${header}\" from a folder that the map of the layers does not name")
    elseif(seen_back_end GREATER -1)
      fault("${file}" "includes \"${header}\": only the program entry and that back end see a back end")
    elseif(NOT target STREQUAL layer AND is_below LESS 0)
      fault("${file}" "includes \"${header}\": ${target} is no layer below ${layer}")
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
  message(FATAL_ERROR "include_order: ${faults} fault(s) against the map of the layers, in ${count} files")
endif()
message(STATUS "include_order: ${count} files follow the map of the layers")
