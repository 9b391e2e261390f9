// The processor time of a process tree, for the page's measurements.
import { readFileSync, readdirSync } from 'node:fs';

// Processor seconds of a process and all its descendants, from /proc.
export function cpuSeconds(rootPid) {
  const children = new Map();
  const stat = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const text = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      const ppid = Number(fields[1]);
      stat.set(Number(name), (Number(fields[11]) + Number(fields[12])) / 100); // utime + stime, in clock ticks
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(name));
    } catch {
      // the process ended meanwhile
    }
  }
  let total = 0;
  const walk = (pid) => {
    total += stat.get(pid) || 0;
    for (const c of children.get(pid) || []) walk(c);
  };
  walk(rootPid);
  return total;
}
