// SDL outside its back end.
#pragma once

#include <SDL.h>
