// The shell reached through "..".
#pragma once

#include "sim/../shell/shell.h"
