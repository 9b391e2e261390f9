# Fails when floating point appears in a folder whose arithmetic decides
# pixels, moves, timing or sound samples: every such decision there is made
# in whole numbers, so that every compiler, optimisation and processor gives
# the same game.
# Run as: cmake -DDIRS="<dir>;<dir>" -P integer_pixels.cmake
#
# Outside comments it refuses the words float and double, the rounding
# functions of <cmath> and the header itself, and number literals with a
# decimal point or an exponent.

if(NOT DIRS)
  message(FATAL_ERROR "integer_pixels: give -DDIRS=<dir>;<dir>")
endif()
set(faults 0)
foreach(dir ${DIRS})
  if(NOT IS_DIRECTORY "${dir}")
    message(FATAL_ERROR "integer_pixels: no folder ${dir}")
  endif()
  file(GLOB_RECURSE files "${dir}/*.h" "${dir}/*.cpp" "${dir}/*.inc")
  list(SORT files)
  foreach(file ${files})
    file(STRINGS "${file}" lines)
    set(line_no 0)
    foreach(line IN LISTS lines)
      math(EXPR line_no "${line_no} + 1")
      string(REGEX REPLACE "//.*$" "" code "${line}")
      set(word "")
      if(code MATCHES "(^|[^A-Za-z0-9_])(float|double)([^A-Za-z0-9_]|$)")
        set(word "${CMAKE_MATCH_2}")
      elseif(code MATCHES "std::(floor|lround|llround|round|ceil|trunc|nearbyint|rint|lrint|fmod|sqrt|pow)[ (]")
        set(word "std::${CMAKE_MATCH_1}")
      elseif(code MATCHES "#include <cmath>")
        set(word "<cmath>")
      elseif(code MATCHES "(^|[^A-Za-z0-9_.])([0-9]+\\.[0-9]*|\\.[0-9]+|[0-9]+[eE][-+]?[0-9]+)([^A-Za-z0-9_]|f|$)")
        set(word "${CMAKE_MATCH_2}")
      endif()
      if(NOT word STREQUAL "")
        message(NOTICE "${file}:${line_no}: floating point (${word}): decide it in whole numbers")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "integer_pixels: ${faults} lines with floating point")
endif()
message(STATUS "integer_pixels: no floating point in ${DIRS}")
