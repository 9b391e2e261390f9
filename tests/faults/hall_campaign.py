#!/usr/bin/env python3
"""Many headless games saving into one hall of fame at once.

Each round starts GAMES games together; each plays road 1 for its own time,
types its own name and quits. Some are killed (SIGKILL) at random moments.
Rounds differ in what stands beside the file: nothing, a folder planted at
the lock's name, a lock another process holds for ten seconds; and one kind
of round gives every game the same name and result.

A game surely saved its result when it ended by itself with code 0 and its
trace has the save after its tour. At the end of a round the file must hold
only results some game may have saved, and every surely-saved result must
stand in it unless nine better or equal ones stand there.

    tests/faults/hall_campaign.py build/voidway [ROUNDS] [GAMES]
"""
import fcntl
import os
import random
import signal
import subprocess
import sys
import tempfile
import time
from collections import Counter

SCRAMBLE = 0xA7
LETTERS = "qwertyuiopasdfghjklzxcvbnm"
# Scan codes of the letters above, in that order.
CODES = [0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1E, 0x1F, 0x20,
         0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32]


def keys_for(name, esc_tick):
    lines = ["100 39", "110 b9", "400 39", "410 b9", "600 39", "610 b9", "620 48",
             f"{esc_tick} c8", f"{esc_tick} 01", f"{esc_tick + 100} 81"]
    t = esc_tick + 500
    for ch in name:
        c = CODES[LETTERS.index(ch)]
        lines.append(f"{t} {c:02x} {c | 0x80:02x}")
        t += 10
    lines += [f"{t} 1c 9c", f"{t + 1000} 01", f"{t + 1010} 81"]
    return "\n".join(lines) + "\n"


def read_hall(path):
    data = bytes(b ^ SCRAMBLE for b in open(path, "rb").read())
    assert len(data) == 272, f"the file holds {len(data)} bytes"
    rows = []
    for i in range(9):
        r = data[2 + 30 * i: 32 + 30 * i]
        score = int.from_bytes(r[26:28], "little", signed=True)
        if score != 0:
            rows.append((r[:25].decode("latin-1").rstrip(), score))
    return rows


def tour_of(trace_path):
    """(name, score, saved after the tour) from a game's trace."""
    name, score, saved = None, None, False
    try:
        lines = open(trace_path).read().splitlines()
    except OSError:
        return None
    last_save = None
    for line in lines:
        if line.startswith("hall_saved"):
            last_save = "ok=1" in line
        if line.startswith("tour_end"):
            fields = dict(f.split("=", 1) for f in line.split()[1:])
            score = int(fields["score"])
            name = fields["name"].strip('"')
            saved = bool(last_save)
    return (name, score, saved) if name is not None else None


def run_round(game, folder, kind, games, rng):
    hall = os.path.join(folder, "h.zol")
    lock = hall + ".lock"
    holder = None
    if kind == "folder":
        os.mkdir(lock)
    elif kind == "held":
        holder = open(lock, "w")
        fcntl.flock(holder, fcntl.LOCK_EX)
    same = kind == "same"
    procs = []
    for i in range(games):
        name = "same" if same else "".join(rng.choice(LETTERS) for _ in range(6))
        esc = 1500 if same else 900 + 25 * i
        keys = os.path.join(folder, f"{i}.keys")
        with open(keys, "w") as f:
            f.write(keys_for(name, esc))
        trace = os.path.join(folder, f"{i}.trace")
        p = subprocess.Popen([game, "--headless", "--keys", keys, "--hall", hall, "--trace", trace],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        procs.append((p, trace, name))
    # A third of the games are killed, at a random moment of their short life.
    killed = set(rng.sample(range(games), games // 3))
    start = time.monotonic()
    for i in sorted(killed, key=lambda _: rng.random()):
        delay = rng.uniform(0, 0.012 if kind != "held" else 6.0)
        time.sleep(max(0.0, start + delay - time.monotonic()))
        procs[i][0].send_signal(signal.SIGKILL)
    if holder is not None:
        time.sleep(max(0.0, start + 10.0 - time.monotonic()))
        holder.close()
    sure, maybe = [], Counter()
    died = 0
    for i, (p, trace, name) in enumerate(procs):
        code = p.wait()
        died += code == -signal.SIGKILL
        tour = tour_of(trace)
        if tour is not None:
            maybe[(tour[0], tour[1])] += 1
        if code == 0 and tour is not None and tour[2]:
            sure.append((tour[0], tour[1]))
        elif code == 0:
            raise SystemExit(f"game {i} ended without saving its tour")
        elif tour is None:
            # Killed before its tour ended in the trace: it may still have
            # saved a row the trace never showed; its name tells it.
            maybe[(name, None)] += 1
    rows = read_hall(hall)
    kept = Counter(rows)
    for row, n in kept.items():
        allowed = maybe[row] + maybe[(row[0], None)]
        if n > allowed:
            raise SystemExit(f"{kind}: the file holds {row} {n} times, at most {allowed} games gave it")
    lost = 0
    missing = Counter(sure) - kept
    for row, n in missing.items():
        better = sum(1 for r in rows if r[1] >= row[1])
        if better < 9:
            lost += n
    return len(sure), died, len(rows), lost


def main():
    game = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    games = int(sys.argv[3]) if len(sys.argv) > 3 else 25
    rng = random.Random(int(os.environ.get("SEED", "30")))
    kinds = ["plain", "folder", "same", "held"]
    total = Counter()
    for r in range(rounds):
        kind = kinds[r % len(kinds)]
        with tempfile.TemporaryDirectory(prefix="voidway_campaign_") as folder:
            began = time.monotonic()
            sure, died, rows, lost = run_round(game, folder, kind, games, rng)
        total["rounds"] += 1
        total["games"] += games
        total["killed"] += died
        total["surely saved"] += sure
        total["lost"] += lost
        print(f"round {r + 1} ({kind}): {games} games, {died} killed, {sure} surely saved, "
              f"{rows} rows kept, {lost} lost, {time.monotonic() - began:.1f} s", flush=True)
    print(", ".join(f"{k} {v}" for k, v in total.items()))
    return 1 if total["lost"] else 0


if __name__ == "__main__":
    sys.exit(main())
