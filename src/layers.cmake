# The game's layers: one static library per folder of src/, each linked only
# against the layers below it (docs/ARCHITECTURE.md draws the same map, and
# the `layer_map` test holds the two together), so a call upward fails to
# link. The rooms of the seam (platform/replay, window, audio) and the
# system's own folder (posix/ or windows/) belong to the platform layer; each
# back end is a layer of its own above it.
#
#   voidway_layers(DEFLATE_SOURCE)   the base layer's deflate (zlib's or the
#                                    browser's)
# Afterwards voidway_core is the whole game without the program entry and the
# window back ends, for the program, the tools, the tests and the benchmarks.

if(WIN32)
  set(VOIDWAY_SYSTEM windows)
else()
  set(VOIDWAY_SYSTEM posix)
endif()

# Each layer's folders and the layers right below it.
set(VOIDWAY_LAYERS base platform headless data road input sound gfx sim shell app)
set(VOIDWAY_LAYER_DIRS_base base)
set(VOIDWAY_LAYER_DIRS_platform platform platform/replay platform/window platform/audio platform/${VOIDWAY_SYSTEM})
set(VOIDWAY_LAYER_DIRS_headless platform/headless)
foreach(layer data road input sound gfx sim shell app)
  set(VOIDWAY_LAYER_DIRS_${layer} ${layer})
endforeach()
set(VOIDWAY_LAYER_LINKS_base "")
set(VOIDWAY_LAYER_LINKS_platform base)
set(VOIDWAY_LAYER_LINKS_headless platform base)
set(VOIDWAY_LAYER_LINKS_data base)
set(VOIDWAY_LAYER_LINKS_road data)
set(VOIDWAY_LAYER_LINKS_input platform)
set(VOIDWAY_LAYER_LINKS_sound input data platform)
set(VOIDWAY_LAYER_LINKS_gfx road data platform)
set(VOIDWAY_LAYER_LINKS_sim road data)
set(VOIDWAY_LAYER_LINKS_shell sim gfx sound input road data platform base)
set(VOIDWAY_LAYER_LINKS_app shell headless platform base)

function(voidway_layers deflate_source)
  foreach(layer ${VOIDWAY_LAYERS})
    set(sources "")
    foreach(dir ${VOIDWAY_LAYER_DIRS_${layer}})
      file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
      list(APPEND sources ${dir_sources})
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/src/app/main[.]cpp$|/src/base/deflate_[a-z]+[.]cpp$")
    add_library(voidway_${layer} STATIC ${sources})
    target_include_directories(voidway_${layer} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(voidway_${layer} PRIVATE ${VOIDWAY_SRC_WARNINGS})
    foreach(lower ${VOIDWAY_LAYER_LINKS_${layer}})
      target_link_libraries(voidway_${layer} PUBLIC voidway_${lower})
    endforeach()
  endforeach()
  target_sources(voidway_base PRIVATE ${deflate_source})
  target_compile_definitions(voidway_app PRIVATE VOIDWAY_VERSION="${PROJECT_VERSION}")
  add_library(voidway_core INTERFACE)
  target_link_libraries(voidway_core INTERFACE voidway_app)
endfunction()

# The back ends' own logic that knows neither SDL nor the browser: their
# tests build it natively everywhere.
set(VOIDWAY_PURE_BACK_END_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/sdl/sharp_scaler.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/sdl/notice.cpp ${CMAKE_SOURCE_DIR}/src/platform/web/wake_plan.cpp)

# An executable for each layer that takes every object of that layer's
# library and only the layers below it: a call from the layer to one above
# it is then an undefined symbol, and the build stops there.
function(voidway_link_alone name library)
  add_executable(${name} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/layers/link_alone.cpp)
  target_link_libraries(${name} PRIVATE -Wl,--whole-archive ${library} -Wl,--no-whole-archive)
  add_test(NAME ${name} COMMAND ${name})
endfunction()

function(voidway_link_alone_tests)
  foreach(layer ${VOIDWAY_LAYERS} ${ARGN})
    voidway_link_alone(link_alone_${layer} voidway_${layer})
  endforeach()
  # The links as the build made them, for the layer map's test.
  set(lines "")
  foreach(layer ${VOIDWAY_LAYERS} ${ARGN})
    get_target_property(links voidway_${layer} LINK_LIBRARIES)
    set(lowers "")
    foreach(link ${links})
      if(link MATCHES "^voidway_(.+)$")
        list(APPEND lowers ${CMAKE_MATCH_1})
      endif()
    endforeach()
    list(JOIN lowers " " lowers)
    string(APPEND lines "${layer}: ${lowers}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layer_links.txt "${lines}")
endfunction()
