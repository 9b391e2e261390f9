// A layer beside it, with spaces after the '#'.
#pragma once

// clang-format off
#  include "gfx/draw.h"
// clang-format on
