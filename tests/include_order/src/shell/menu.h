// A back end seen from the game.
#pragma once

#include "platform/sdl/window.h"
