// A header from a folder the order does not know.
#pragma once

#include "tools/helper.h"
