# The browser build (configured with emcmake): the same game on the same
# seam, linked twice. build-web/voidway.js is the headless harness as a Node
# program; build-web/site/ holds the page with its own back end.
set(VOIDWAY_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
set(VOIDWAY_PAGE_DIR ${CMAKE_SOURCE_DIR}/web)

# The game leaves through exit_program, which unwinds to run_program.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The layers are the native build's (src/layers.cmake), with the browser's
# own deflate instead of zlib's, and the page's back end is a layer of its
# own.
voidway_layers(${VOIDWAY_WEB_DIR}/deflate_web.cpp)
add_library(voidway_web STATIC ${VOIDWAY_WEB_DIR}/web_backend.cpp ${VOIDWAY_WEB_DIR}/wake_plan.cpp)
target_link_libraries(voidway_web PUBLIC voidway_platform voidway_base)
target_compile_options(voidway_web PRIVATE ${VOIDWAY_SRC_WARNINGS})

# The picture generator runs under Node at build time, writing to the disk.
# Node programs compile their module synchronously: this Node's own fetch()
# cannot load a file path.
add_executable(paint_pictures src/data/art/paint_pictures.cpp src/data/art/real.cpp src/data/font.cpp)
target_include_directories(paint_pictures PRIVATE src)
target_compile_options(paint_pictures PRIVATE ${VOIDWAY_SRC_WARNINGS})
target_link_options(paint_pictures PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
  -sWASM_ASYNC_COMPILATION=0)
find_program(VOIDWAY_NODE NAMES node nodejs REQUIRED)
set(VOIDWAY_PICTURES_SOURCE ${CMAKE_BINARY_DIR}/generated/pictures.cpp)
add_custom_command(OUTPUT ${VOIDWAY_PICTURES_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${VOIDWAY_NODE} $<TARGET_FILE:paint_pictures> ${VOIDWAY_PICTURES_SOURCE}
  DEPENDS paint_pictures
  COMMENT "Painting the pictures")
target_sources(voidway_data PRIVATE ${VOIDWAY_PICTURES_SOURCE})

set(VOIDWAY_WEB_LINK -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

# The harness under Node: the same options as the native --headless. Its
# clock is virtual and it never sleeps, so it needs no Asyncify.
add_executable(voidway src/app/main.cpp src/platform/no_window/no_window.cpp)
target_compile_options(voidway PRIVATE ${VOIDWAY_SRC_WARNINGS})
target_link_libraries(voidway PRIVATE voidway_core)
target_link_options(voidway PRIVATE ${VOIDWAY_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1
  --js-library ${VOIDWAY_WEB_DIR}/node_fsync.js
  -sWASM_ASYNC_COMPILATION=0)

# The page: the game, its back end, and the page's own files beside it.
set(VOIDWAY_SITE_DIR ${CMAKE_BINARY_DIR}/site)
# The page asks the game through app/page_exports.cpp, which nothing in the
# game calls: named here so that the link keeps it.
add_executable(voidway_page src/app/main.cpp src/app/page_exports.cpp)
target_compile_options(voidway_page PRIVATE ${VOIDWAY_SRC_WARNINGS})
target_link_libraries(voidway_page PRIVATE voidway_core voidway_web)
set_target_properties(voidway_page PROPERTIES OUTPUT_NAME voidway RUNTIME_OUTPUT_DIRECTORY ${VOIDWAY_SITE_DIR})
# The page sleeps inside the game's own loops through Asyncify.
target_link_options(voidway_page PRIVATE ${VOIDWAY_WEB_LINK} -sASYNCIFY=1 -sENVIRONMENT=web -lidbfs.js
  "-sASYNCIFY_IMPORTS=['page_sleep_until','page_hall_lock']" --js-library ${VOIDWAY_WEB_DIR}/page_sleep.js
  "SHELL:--js-library ${VOIDWAY_WEB_DIR}/page_hall_lock.js"
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','UTF8ToString']"
  "-sEXPORTED_FUNCTIONS=['_main','_web_tick_count','_web_flush_files','_web_refit','_malloc','_free','_page_hall_file','_page_pack_hall_files']")
set(VOIDWAY_PAGE_FILES index.html page.css page.js replays.js hall_lock.js manifest.webmanifest)
set(VOIDWAY_PAGE_COPIES)
foreach(page_file ${VOIDWAY_PAGE_FILES})
  add_custom_command(OUTPUT ${VOIDWAY_SITE_DIR}/${page_file}
    COMMAND ${CMAKE_COMMAND} -E copy ${VOIDWAY_PAGE_DIR}/${page_file} ${VOIDWAY_SITE_DIR}/${page_file}
    DEPENDS ${VOIDWAY_PAGE_DIR}/${page_file})
  list(APPEND VOIDWAY_PAGE_COPIES ${VOIDWAY_SITE_DIR}/${page_file})
endforeach()

# The game's figures and names the page needs before the game runs, written
# from the game's own constants under Node (tools/page_facts.cpp).
add_executable(page_facts tools/page_facts.cpp)
target_link_libraries(page_facts PRIVATE voidway_core)
target_link_options(page_facts PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
add_custom_command(OUTPUT ${VOIDWAY_SITE_DIR}/facts.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VOIDWAY_SITE_DIR}
  COMMAND ${VOIDWAY_NODE} $<TARGET_FILE:page_facts> ${VOIDWAY_SITE_DIR}/facts.js
  DEPENDS page_facts
  COMMENT "Writing the page's facts")
list(APPEND VOIDWAY_PAGE_COPIES ${VOIDWAY_SITE_DIR}/facts.js)

# The page's icons, painted by the same tool as the desktop's, here under Node.
add_executable(make_icons tools/make_icons.cpp)
target_link_libraries(make_icons PRIVATE voidway_core)
target_link_options(make_icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
  -sWASM_ASYNC_COMPILATION=0)
set(VOIDWAY_PAGE_ICONS)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND VOIDWAY_PAGE_ICONS ${VOIDWAY_SITE_DIR}/icons/voidway-${size}.png)
endforeach()
add_custom_command(OUTPUT ${VOIDWAY_PAGE_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VOIDWAY_SITE_DIR}/icons
  COMMAND ${VOIDWAY_NODE} $<TARGET_FILE:make_icons> ${VOIDWAY_SITE_DIR}/icons ${CMAKE_BINARY_DIR}/generated/window_icon_unused.cpp
  DEPENDS make_icons
  COMMENT "Painting the page's icons")

# The service worker lists every file of the site with its digest, so it is
# written last.
add_custom_command(OUTPUT ${VOIDWAY_SITE_DIR}/sw.js
  COMMAND ${VOIDWAY_NODE} ${VOIDWAY_PAGE_DIR}/make_sw.mjs ${VOIDWAY_PAGE_DIR}/sw.js ${VOIDWAY_SITE_DIR}
  DEPENDS ${VOIDWAY_PAGE_DIR}/sw.js ${VOIDWAY_PAGE_DIR}/make_sw.mjs ${VOIDWAY_PAGE_COPIES} ${VOIDWAY_PAGE_ICONS}
          voidway_page $<TARGET_FILE:voidway_page>
  COMMENT "Writing the service worker")
add_custom_target(voidway_site ALL DEPENDS ${VOIDWAY_PAGE_COPIES} ${VOIDWAY_PAGE_ICONS} ${VOIDWAY_SITE_DIR}/sw.js)
# The page's files precompressed beside them (Brotli and gzip), for the server
# to send to clients that take them.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site_compressed.stamp
  COMMAND ${VOIDWAY_NODE} ${VOIDWAY_PAGE_DIR}/precompress.mjs ${VOIDWAY_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/site_compressed.stamp
  DEPENDS ${VOIDWAY_PAGE_COPIES} ${VOIDWAY_SITE_DIR}/sw.js voidway_page ${VOIDWAY_PAGE_DIR}/precompress.mjs
  COMMENT "Compressing the page")
add_custom_target(voidway_site_compressed ALL DEPENDS ${CMAKE_BINARY_DIR}/site_compressed.stamp)
set_property(TARGET voidway APPEND PROPERTY LINK_DEPENDS ${VOIDWAY_WEB_DIR}/node_fsync.js)
set_property(TARGET voidway_page APPEND PROPERTY LINK_DEPENDS ${VOIDWAY_WEB_DIR}/page_sleep.js
  ${VOIDWAY_WEB_DIR}/page_hall_lock.js)
