#pragma once
// Where this system keeps the documents a help text names, so that every
// help says where they are on the system it runs on: the documentation
// folder an install made (VOIDWAY_DOC_DIR, from the build), the folder of
// the Windows zip, or the source tree the browser build was made from.

#if defined(_WIN32)
#define VOIDWAY_DOC_ROAD_PACKS "road-packs.md beside voidway.exe"
#define VOIDWAY_DOC_REPLAYS "replays.md beside voidway.exe"
#define VOIDWAY_DOC_README "README.txt beside voidway.exe"
#define VOIDWAY_DOC_EXAMPLE "first-flight.pack beside voidway.exe"
#elif defined(__EMSCRIPTEN__)
#define VOIDWAY_DOC_ROAD_PACKS "docs/road-packs.md in the source"
#define VOIDWAY_DOC_REPLAYS "docs/replays.md in the source"
#define VOIDWAY_DOC_README "README.md in the source"
#define VOIDWAY_DOC_EXAMPLE "examples/first-flight.pack in the source"
#else
#ifndef VOIDWAY_DOC_DIR
#error "the build passes VOIDWAY_DOC_DIR, the folder the documentation is installed in"
#endif
#define VOIDWAY_DOC_ROAD_PACKS VOIDWAY_DOC_DIR "/road-packs.md"
#define VOIDWAY_DOC_REPLAYS VOIDWAY_DOC_DIR "/replays.md"
#define VOIDWAY_DOC_README VOIDWAY_DOC_DIR "/README.md"
#define VOIDWAY_DOC_EXAMPLE VOIDWAY_DOC_DIR "/first-flight.pack"
#endif
