// The star field and the backdrop under it.
#pragma once

// Copies the backdrop (lines first_line..138, first_line 0 or 10) from the
// staging page to both display pages and puts the stars back on the shown one.
void restore_backdrop(int first_line);
