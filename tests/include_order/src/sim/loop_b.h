// The other half.
#pragma once

#include "sim/loop_a.h"
