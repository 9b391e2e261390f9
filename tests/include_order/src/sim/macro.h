// An include through a macro.
#pragma once

#define SHELL_HEADER "shell/shell.h"
#include SHELL_HEADER
