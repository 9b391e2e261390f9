// An upward include.
#pragma once

#include "shell/shell.h"
