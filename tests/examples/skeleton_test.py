#!/usr/bin/env python3
"""The tool skeleton's ends: a normal run, an output that cannot be written,
and a reader that went away (SIGPIPE, caught or ignored at start). Each leaves
its temporary directory empty and says how it ended in its exit status.

usage: skeleton_test.py PATH-TO-duduzu-tool-skeleton
"""
import os, signal, subprocess, sys, tempfile


def closed_pipe(_):
    """The write end of a pipe whose reader has already gone."""
    r, w = os.pipe()
    os.close(r)
    return w


broken = "ERROR:DuduzuPort - cannot write to standard output: Broken pipe\n"
full = "ERROR:DuduzuPort - cannot write to standard output: No space left on device\n"
# name, standard output (from a temporary file), set-up in the child, expected
# status, expected report
CASES = [
    ("to a file", lambda out: os.dup(out.fileno()), None, 0, None),
    ("to a full device", lambda _: os.open("/dev/full", os.O_WRONLY), None, 1, full),
    ("to a closed pipe", closed_pipe, None, 128 + signal.SIGPIPE, broken),
    ("to a closed pipe, SIGPIPE ignored", closed_pipe,
     lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN), 1, broken),
]

failed = False
for name, output, setup, status, report in CASES:
    with tempfile.TemporaryDirectory() as tmp, tempfile.TemporaryFile() as out:
        fd = output(out)
        p = subprocess.run(sys.argv[1:2], stdout=fd, stderr=subprocess.PIPE, preexec_fn=setup,
                           env=dict(os.environ, TMPDIR=tmp), text=True)
        os.close(fd)
        for ok, problem in [
                (p.returncode == status, "exit status %s, not %s" % (p.returncode, status)),
                (report is None or p.stderr.count(report) == 1,
                 "the lost output is not reported once: %r" % p.stderr),
                (not os.listdir(tmp), "files left behind: %s" % sorted(os.listdir(tmp)))]:
            if not ok:
                failed = True
                print("FAIL: %s: %s" % (name, problem), flush=True)

sys.exit(1 if failed else 0)
