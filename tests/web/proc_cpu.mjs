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

// Where a process tree's time goes: processor seconds by what each thread
// does (the kind of its process and the thread's name), by pid/tid.
export function cpuByThread(rootPid) {
  const out = new Map();
  for (const pid of cpuByProcess(rootPid).keys()) {
    let kind = 'browser';
    try {
      const args = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      kind = (args.match(/--type=([a-z-]+)/) || [null, 'browser'])[1];
      const service = args.match(/--utility-sub-type=([A-Za-z.]+)/);
      if (service) kind = service[1].split('.').pop();
    } catch {
      continue; // the process ended meanwhile
    }
    let tids = [];
    try {
      tids = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    for (const tid of tids) {
      try {
        const text = readFileSync(`/proc/${pid}/task/${tid}/stat`, 'utf8');
        const name = text.slice(text.indexOf('(') + 1, text.lastIndexOf(')'));
        const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
        out.set(`${pid}/${tid}`, { what: `${kind} ${name}`, seconds: (Number(fields[11]) + Number(fields[12])) / 100 });
      } catch {
        // the thread ended meanwhile
      }
    }
  }
  return out;
}

// The seconds each kind of thread used between two readings of cpuByThread.
export function threadTimeSince(before, after) {
  const by = new Map();
  for (const [id, { what, seconds }] of after) {
    const d = seconds - (before.get(id)?.seconds || 0);
    if (d > 0) by.set(what, (by.get(what) || 0) + d);
  }
  return by;
}
