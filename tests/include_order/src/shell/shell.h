// The shell, which the simulation must not see.
#pragma once

extern int shell_state;
