#!/usr/bin/env python3
"""The tool skeleton's ends: a normal run, an output that cannot be written,
and a reader that went away (SIGPIPE, caught or ignored at start). Each leaves
its temporary directory empty and says how it ended in its exit status.

usage: skeleton_test.py PATH-TO-duduzu-tool-skeleton
"""
import os
import signal
import subprocess
import sys
import tempfile

SKELETON = os.path.abspath(sys.argv[1])
failures = []


def closed_pipe():
    """The write end of a pipe whose reader has already gone."""
    r, w = os.pipe()
    os.close(r)
    return w


def ignore_sigpipe():
    signal.signal(signal.SIGPIPE, signal.SIG_IGN)


broken = "ERROR:DuduzuPort - cannot write to standard output: Broken pipe\n"
full = "ERROR:DuduzuPort - cannot write to standard output: No space left on device\n"
# name, standard output, set-up in the child, expected status, expected report
CASES = [
    ("to a file", "file", None, 0, None),
    ("to a full device", "/dev/full", None, 1, full),
    ("to a closed pipe", "pipe", None, 128 + signal.SIGPIPE, broken),
    ("to a closed pipe, SIGPIPE ignored", "pipe", ignore_sigpipe, 1, broken),
]

for name, output, setup, status, report in CASES:
    with tempfile.TemporaryDirectory() as tmp, tempfile.TemporaryFile() as out:
        if output == "file":
            fd = out.fileno()
        elif output == "pipe":
            fd = closed_pipe()
        else:
            fd = os.open(output, os.O_WRONLY)
        p = subprocess.run([SKELETON], stdout=fd, stderr=subprocess.PIPE, preexec_fn=setup,
                           env=dict(os.environ, TMPDIR=tmp), text=True)
        if output != "file":
            os.close(fd)
        problems = []
        if p.returncode != status:
            problems.append("exit status %s, not %s" % (p.returncode, status))
        if report is not None and p.stderr.count(report) != 1:
            problems.append("the lost output is not reported once: %r" % p.stderr)
        if os.listdir(tmp):
            problems.append("files left behind: %s" % sorted(os.listdir(tmp)))
        for problem in problems:
            failures.append("%s: %s" % (name, problem))
            print("FAIL: %s: %s" % (name, problem), flush=True)

sys.exit(1 if failures else 0)
