// A header named without its folder.
#pragma once

#include "loop_a.h"
