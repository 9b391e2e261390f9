// Emscripten outside its back end.
#pragma once

#include <emscripten.h>
