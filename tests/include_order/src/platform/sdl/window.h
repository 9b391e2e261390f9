// The back end may see SDL.
#pragma once

#include <SDL.h>
