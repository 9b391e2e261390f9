// One half of a circle.
#pragma once

#include "sim/loop_b.h"
