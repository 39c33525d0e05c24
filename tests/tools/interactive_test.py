#!/usr/bin/env python3
"""duduzu-shell at a terminal (keys typed through a pseudo-terminal), and the
signals that end a session reading a pipe.

usage: interactive_test.py PATH-TO-duduzu-shell editing|plain
  editing: a build with libedit (line editing, history, completion)
  plain: a build without it, which reads lines as the terminal edits them
"""
import os, pty, re, select, signal, subprocess, sys, tempfile, time

SHELL, EDITING = os.path.abspath(sys.argv[1]), sys.argv[2] == "editing"
PROMPT = rb"\r\nduduzu> "
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)


class Terminal:
    """The tool on a pseudo-terminal; `seen` is all it wrote so far."""

    def __init__(self, env, cwd):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(cwd)
            os.execve(SHELL, [SHELL], env)
        self.seen, self.mark = b"", 0
        self.type(b"", rb"^duduzu> ", "the first prompt")

    def read(self, seconds):
        """Adds what the tool writes until it is silent for `seconds`."""
        while select.select([self.fd], [], [], seconds)[0]:
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:  # the tool has ended
                return
            if not chunk:
                return
            self.seen += chunk

    def type(self, keys, pattern=None, what="", seconds=10):
        """Types `keys` one at a time, then waits for `pattern` after the last match."""
        for key in re.findall(rb"\x1b\[.|.", keys, re.S):
            os.write(self.fd, key)
            time.sleep(0.01)
        end = time.time() + seconds
        while pattern:
            match = re.search(pattern, self.seen[self.mark:])
            if match:
                self.mark += match.end()
                return match
            if time.time() > end:
                return check(False, "%s: no %r in %r" % (what, pattern, self.seen[-300:]))
            self.read(0.1)

    def finish(self):
        self.read(1)
        return os.waitstatus_to_exitcode(os.waitpid(self.pid, 0)[1])


def interactive(home, work, tmp):
    env = {"HOME": home, "TMPDIR": tmp, "TERM": "xterm"}
    t = Terminal(env, work)
    t.type(b"mint 255 -to 16\r", rb"\r\nFF" + PROMPT, "a command runs")
    if EDITING:  # the line recalled and edited, a letter put in, a name and an option completed
        t.type(b"\x1b[A\x7f\x7f8\r", rb"\r\n377" + PROMPT, "up arrow and editing")
        t.type(b"mnt 6 -to 2" + b"\x1b[D" * 10 + b"i\r", rb"\r\n110" + PROMPT, "left arrow")
        t.type(b"rang\td -fr\t1 -to 2\r", rb"\r\n2 names: \[d1\] \[d2\]" + PROMPT, "completion")
    else:  # the terminal's own erase key
        t.type(b"mint 255 -to 16\x7f\x7f8\r", rb"\r\n377" + PROMPT, "erase key")
    t.type(b"mint 9 -to 2\x03", rb"mint 9 -to 2[^\n]*" + PROMPT, "Ctrl-C drops the line")
    t.type(b"pwd\r", re.escape(os.path.realpath(work).encode()) + PROMPT, "after Ctrl-C")
    # Ctrl-C ends a long command (its output held back by not reading); the session goes on.
    t.type(b"range d -to 99999\r")
    time.sleep(0.5)
    t.type(b"\x03", rb"range: interrupted" + PROMPT, "Ctrl-C during a command", 30)
    check(b"\r\n1001\r\n" not in t.seen and b"[d99999]" not in t.seen, "dropped, stopped")
    # Ctrl-D on a partial line does nothing; the output starts on a line of its own.
    t.type(b"mint 3\x04")
    t.read(0.3)
    t.type(b"\r", rb"^mint 3\x07*\r\n3" + PROMPT, "Ctrl-D on a partial line")
    name = t.type(b"tmpname -ext log\r", rb"\r\n(/\S+\.log)" + PROMPT, "tmpname")
    name = name.group(1).decode() if name else tmp + "/none"
    t.type(b"redirect %s\rrestore\r" % name.encode(), PROMPT + rb"restore" + PROMPT, "redirect")
    check(os.path.exists(name), "the redirection made the temporary file")
    check(b"^[[" not in t.seen and b"\x1b[A" not in t.seen, "no escape codes echoed")
    t.type(b"\x04")  # at an empty prompt: the end
    check(t.finish() == 1, "exit status 1 after the interrupted command")
    check(not os.path.exists(name), "the temporary file is removed")
    history = os.path.join(home, ".duduzu_shell_history")
    if EDITING:  # libedit writes a blank as \040
        kept = open(history, "rb").read().replace(b"\\040", b" ")
        check(b"mint 255 -to 16" in kept and b"mint 9" not in kept, "history: %r" % kept)
    else:
        check(not os.path.exists(history), "plain lines keep no history")

    # The next session recalls the history; SIGTERM at the prompt ends it cleanly.
    t = Terminal(env, work)
    if EDITING:
        t.type(b"\x1b[A\r", rb"restore: no redirection to restore" + PROMPT, "history recalled")
    name = t.type(b"tmpname\r", rb"\r\n(/\S+)" + PROMPT, "tmpname")
    name = name.group(1).decode() if name else tmp + "/none"
    t.type(b"redirect %s\r" % name.encode(), PROMPT, "redirect")
    check(os.path.exists(name), "the redirection made the temporary file")
    os.kill(t.pid, signal.SIGTERM)
    check(t.finish() == 128 + signal.SIGTERM, "exit status after SIGTERM")
    check(not os.path.exists(name), "SIGTERM at the prompt removes the temporary file")


def piped(work, tmp, commands, signum=signal.SIGPIPE):
    """A session reading a pipe, ended by `signum` while it waits for input, or
    by SIGPIPE when it writes to a pipe nobody reads: the temporary file it made
    is removed. At clock 12340 the first name is p006j000.log."""
    name = os.path.join(tmp, "p006j000.log")
    read_end, write_end = os.pipe()
    if signum == signal.SIGPIPE:
        os.close(read_end)
    p = subprocess.Popen([SHELL, "-noecho", "-clock", "12340", "-"], stdin=subprocess.PIPE,
                         stdout=write_end, stderr=subprocess.PIPE, cwd=work,
                         env={"HOME": work, "TMPDIR": tmp})
    os.close(write_end)
    p.stdin.write(commands % name.encode())
    p.stdin.flush()
    for _ in range(100):
        if os.path.exists(name) or p.poll() is not None:
            break
        time.sleep(0.05)
    if signum != signal.SIGPIPE:
        check(os.path.exists(name), "redirect made %s" % name)
        p.send_signal(signum)
    try:
        p.wait(10)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
    check(p.returncode == 128 + signum, "exit status %s on signal %d" % (p.returncode, signum))
    check(not os.path.exists(name), "signal %d: the temporary file is removed" % signum)
    if signum == signal.SIGPIPE:
        check(p.stderr.read() == b"ERROR:DuduzuPort - cannot write to standard output: Broken pipe\n",
              "SIGPIPE: the lost write is reported once")
    else:
        os.close(read_end)
    p.stdin.close()
    p.stderr.close()


with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as work, \
        tempfile.TemporaryDirectory() as tmp:
    interactive(home, work, tmp)
    for s in (signal.SIGINT, signal.SIGTERM):
        piped(work, tmp, b"tmpname -ext log\nredirect %s\n", s)
    piped(work, tmp, b"redirect names.txt\ntmpname -ext log\nredirect %s\nrestore\nrestore\n"
          b"mint 1\nmint 2\n")
    check(os.listdir(tmp) == [], "nothing left in TMPDIR: %s" % os.listdir(tmp))

print("%d failure(s)" % len(failures))
sys.exit(1 if failures else 0)
