// The processor time of a process tree, for the page's measurements.
import { readFileSync, readdirSync } from 'node:fs';

// Processor seconds of a process and all its descendants, from /proc.
export function cpuSeconds(rootPid) {
  let total = 0;
  for (const seconds of cpuByProcess(rootPid).values()) total += seconds;
  return total;
}

// The processor seconds of each process of the tree, by pid: a difference
// of two of these counts only the processes alive at the end, so a tab's
// processes that end meanwhile do not make it negative.
export function cpuByProcess(rootPid) {
  const children = new Map();
  const stat = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const text = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      const ppid = Number(fields[1]);
      stat.set(Number(name), (Number(fields[11]) + Number(fields[12])) / 100);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(name));
    } catch {
      // the process ended meanwhile
    }
  }
  const out = new Map();
  const walk = (pid) => {
    if (stat.has(pid)) out.set(pid, stat.get(pid));
    for (const c of children.get(pid) || []) walk(c);
  };
  walk(rootPid);
  return out;
}

export function cpuSince(before, after) {
  let total = 0;
  for (const [pid, seconds] of after) total += seconds - (before.get(pid) || 0);
  return total;
}
