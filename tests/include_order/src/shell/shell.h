// The shell, which the simulation must not see.
#pragma once
