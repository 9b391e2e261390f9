#include "sim/run_state.h"

RunState run = {};
