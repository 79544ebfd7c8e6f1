#!/usr/bin/env python3
"""Runs a command with its standard output into a file and prints the command's own
processor time (user + system, its children not counted) in milliseconds; exits with the
command's status.

The time is read once from /proc when the command has ended but before it is reaped (waitid
with WNOWAIT), so nothing runs beside it while it works: a sampler started every few
milliseconds took processor time from the side it measured.

Usage: own_cpu.py OUTPUT_FILE COMMAND [ARGUMENT...]
"""
import os
import subprocess
import sys

with open(sys.argv[1], "wb") as lines:
    child = subprocess.Popen(sys.argv[2:], stdin=subprocess.DEVNULL, stdout=lines)
    os.waitid(os.P_PID, child.pid, os.WEXITED | os.WNOWAIT)
    with open(f"/proc/{child.pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime, stime: the process alone
    child.wait()
print(ticks * 1000 // os.sysconf("SC_CLK_TCK"))
sys.exit(child.returncode)
