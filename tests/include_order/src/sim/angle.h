// A layer beside it, named in angle brackets.
#pragma once

#include <gfx/draw.h>
