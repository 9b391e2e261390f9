// Keeps the sound library of SDL's ALSA driver from writing on standard
// error itself while SDL probes for a device.
#pragma once

namespace platform {

// Where SDL's ALSA driver is used; does nothing where there is none.
void quiet_alsa_probe();

}  // namespace platform
