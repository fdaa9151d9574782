#!/usr/bin/env python3
"""Where a running process's resident memory is, by mapping: file-backed code and data per
library, the heap, anonymous mappings (thread stacks, driver buffers), shared memory.
  scripts/memory_map.py PID [ROWS]
Columns are in MB: Rss, Pss, Anonymous (private, dirty in practice), file-backed Rss."""
import collections
import sys


def main():
    pid = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 25
    groups = collections.defaultdict(lambda: collections.Counter())
    name = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split()
            if not head:
                continue
            if "-" in head[0] and not head[0].endswith(":"):
                name = head[5] if len(head) > 5 else "[anon]"
                if name.startswith("/memfd:") or name.startswith("/dev/shm") or "SYSV" in name:
                    name = "[shared memory]"
                continue
            key = head[0].rstrip(":")
            if key in ("Rss", "Pss", "Anonymous"):
                groups[name][key] += int(head[1])
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(("VmHWM", "VmRSS", "RssAnon", "RssFile", "RssShmem", "Threads")):
                print(line.rstrip())
    total = collections.Counter()
    for g in groups.values():
        total.update(g)
    print(f"{'Rss':>7} {'Pss':>7} {'Anon':>7} {'File':>7}  mapping")
    ordered = sorted(groups.items(), key=lambda kv: -kv[1]["Rss"])
    for n, g in ordered[:rows] + [("total", total)]:
        print(f"{g['Rss'] / 1024:7.1f} {g['Pss'] / 1024:7.1f} {g['Anonymous'] / 1024:7.1f} "
              f"{(g['Rss'] - g['Anonymous']) / 1024:7.1f}  {n}")


if __name__ == "__main__":
    main()
