#!/usr/bin/env python3
"""Prints the speaker synthesiser's edge kernel as a C++ table.

Each edge of the square wave is spread over TAPS samples by a Blackman-windowed
sinc (cut off at 0.9 of the Nyquist frequency), in PHASES sub-sample
positions. Every row is scaled to sum to exactly KERNEL_SUM (the rounding
remainder goes to the row's largest tap), so the integrated wave returns to
its exact level after each edge. The table is written out once into
src/platform/audio/speaker_synth.cpp; run this again only to change the kernel.
"""
import math

PHASES, TAPS, KERNEL_SUM = 64, 16, 1 << 15
CUTOFF = 0.90


def row(p):
    f = p / PHASES
    v = []
    for j in range(TAPS):
        x = j - f - (TAPS // 2 - 1)  # distance from the edge in samples
        s = 1.0 if x == 0.0 else math.sin(math.pi * CUTOFF * x) / (math.pi * CUTOFF * x)
        w = (x + TAPS / 2) / TAPS  # 0..1 across the window
        blackman = 0.42 - 0.5 * math.cos(2 * math.pi * w) + 0.08 * math.cos(4 * math.pi * w)
        v.append(s * (0.0 if w <= 0.0 or w >= 1.0 else blackman))
    total = 0.0
    for x in v:
        total += x
    # rounded half away from zero
    taps = [int(math.copysign(math.floor(abs(x / total * KERNEL_SUM) + 0.5), x)) for x in v]
    biggest = max(range(TAPS), key=lambda j: (taps[j], -j))
    taps[biggest] += KERNEL_SUM - sum(taps)
    return taps


for p in range(PHASES):
    print("    {" + ", ".join(str(t) for t in row(p)) + "},")
