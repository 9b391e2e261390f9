// How a run ends badly: the two sequences that follow a hit.
#pragma once

void run_crash_sequence();
void run_top_landing_sequence();
