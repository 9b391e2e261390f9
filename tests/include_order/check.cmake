# Runs the include check on the broken tree beside this file and makes sure
# it reports every kind of fault it knows, each by its own message, and
# nothing else. Run as: cmake -DCHECK=<include_order.cmake> -P check.cmake
get_filename_component(here "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${here}/src -P ${CHECK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
set(report "${out}${err}")
set(expected
  "src/extra/thing.h: lies in folder 'extra', which the map of the layers does not name"
  "src/gfx/page.h: includes <emscripten.h>: Emscripten headers belong to platform/web"
  "src/gfx/window.h: includes <SDL.h>: SDL headers belong to platform/sdl"
  "src/shell/menu.h: includes \"platform/sdl/window.h\": only the program entry and that back end see a back end"
  "src/sim/again.h: declares `shell_state`, which shell/shell.h declares already: include that header"
  "src/sim/angle.h: includes \"gfx/draw.h\": gfx is no layer below sim"
  "src/sim/by_hand.cpp: declares `shell_state` by hand (extern int shell_state): include the header that declares it"
  "src/sim/dotdot.h: includes \"sim/../shell/shell.h\": name the header from src/, without '..' or '.'"
  "src/sim/elsewhere.h: includes \"tools/helper.h\" from a folder that the map of the layers does not name"
  "src/sim/macro.h: includes through a macro (#include SHELL_HEADER): name the header itself"
  "src/sim/nofolder.h: includes \"loop_a.h\": name the header's folder"
  "src/sim/prototype.cpp: declares `draw_line` of gfx/draw.h by hand: include that header"
  "src/sim/reopen.cpp: declares `idle` of platform/platform.h by hand: include that header"
  "src/sim/reopen.cpp: opens namespace `platform`, which no header of sim opens"
  "src/sim/spaced.h: includes \"gfx/draw.h\": gfx is no layer below sim"
  "src/sim/upward.h: includes \"shell/shell.h\": shell is no layer below sim"
  "src/sim/upward.inc: includes \"shell/shell.h\": shell is no layer below sim"
  "src/sim/loop_a: and sim/loop_b include each other")
set(missing 0)
foreach(line IN LISTS expected)
  string(FIND "${report}" "${line}\n" at)
  if(at LESS 0)
    message("not reported: ${line}")
    math(EXPR missing "${missing} + 1")
  endif()
endforeach()
list(LENGTH expected count)
if(result EQUAL 0)
  message(FATAL_ERROR "the broken tree passed the include check:\n${report}")
endif()
if(missing GREATER 0 OR NOT report MATCHES "include_order: ${count} fault\\(s\\) against the map of the layers")
  message(FATAL_ERROR "the include check's report is not the expected one:\n${report}")
endif()
message(STATUS "include_order: all ${count} kinds of fault reported")
