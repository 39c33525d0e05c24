#!/usr/bin/env python3
"""duduzu-shell at a terminal: keys typed through a pseudo-terminal, the screen
read back. Also the signals that end a session reading a pipe.

usage: interactive_test.py PATH-TO-duduzu-shell editing|plain
  editing: a build with libedit (line editing, history, completion)
  plain: a build without it, which reads lines as the terminal edits them
"""
import os
import pty
import re
import select
import signal
import subprocess
import sys
import tempfile
import time

SHELL = os.path.abspath(sys.argv[1])
EDITING = sys.argv[2] == "editing"
UP, LEFT = b"\x1b[A", b"\x1b[D"
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)


def screen(output):
    """The lines a terminal shows for `output`: carriage return, line feed,
    backspace, bell, and the cursor and erase sequences that libedit sends."""
    lines, row, col = [""], 0, 0
    i = 0
    text = output.decode(errors="replace")
    while i < len(text):
        c = text[i]
        i += 1
        if c == "\x1b":
            m = re.match(r"\[(\d*)([A-Za-z@])", text[i:])
            if not m:
                continue
            i += m.end()
            n = int(m.group(1) or 1)
            if m.group(2) == "G":
                col = n - 1
            elif m.group(2) == "C":
                col += n
            elif m.group(2) == "D":
                col = max(0, col - n)
            elif m.group(2) == "K":
                lines[row] = lines[row][:col]
            elif m.group(2) == "P":
                lines[row] = lines[row][:col] + lines[row][col + n:]
            elif m.group(2) == "@":
                lines[row] = lines[row][:col] + " " * n + lines[row][col:]
        elif c == "\r":
            col = 0
        elif c == "\n":
            row += 1
            col = 0
            if row == len(lines):
                lines.append("")
        elif c == "\b":
            col = max(0, col - 1)
        elif c >= " ":
            line = lines[row].ljust(col)
            lines[row] = line[:col] + c + line[col + 1:]
            col += 1
    return lines


class Terminal:
    """The tool on a pseudo-terminal; `seen` is all it wrote so far."""

    def __init__(self, env, cwd):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(cwd)
            os.execve(SHELL, [SHELL], env)
        self.seen = b""
        self.mark = 0

    def read(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            ready, _, _ = select.select([self.fd], [], [], 0.05)
            if ready:
                try:
                    chunk = os.read(self.fd, 65536)
                except OSError:
                    return
                if not chunk:
                    return
                self.seen += chunk

    def expect(self, pattern, what, seconds=10):
        """Waits for `pattern` in the output since the last expectation."""
        end = time.time() + seconds
        while time.time() < end:
            match = re.search(pattern, self.seen[self.mark:])
            if match:
                self.mark += match.end()
                return match
            self.read(0.1)
        check(False, "%s: no %r in %r" % (what, pattern, self.seen[self.mark:][-300:]))
        return None

    def type(self, keys):
        for key in re.findall(rb"\x1b\[.|.", keys, re.S):  # one key at a time, as typed
            os.write(self.fd, key)
            time.sleep(0.01)

    def shows(self, line, what):
        """Waits for the screen to show `line` as one of its lines."""
        for _ in range(50):
            if line in screen(self.seen):
                return
            self.read(0.1)
        check(False, "%s: the screen has no line %r: %r" % (what, line, screen(self.seen)[-5:]))

    def finish(self):
        self.read(1)
        _, status = os.waitpid(self.pid, 0)
        return os.waitstatus_to_exitcode(status)


def interactive(home, work, tmp):
    env = {"HOME": home, "TMPDIR": tmp, "TERM": "xterm", "PATH": os.environ.get("PATH", "")}
    t = Terminal(env, work)
    prompt = rb"duduzu> "
    t.expect(prompt, "first prompt")
    t.type(b"mint 255 -to 16\r")
    t.expect(rb"\r\nFF\r\n" + prompt, "a command runs")
    if EDITING:
        # Up recalls the line; two backspaces and a new base edit it.
        t.type(UP)
        t.shows("duduzu> mint 255 -to 16", "up arrow recalls the line")
        t.type(b"\x7f\x7f8\r")
        t.expect(rb"\r\n377\r\n" + prompt, "up arrow and editing")
        t.shows("duduzu> mint 255 -to 8", "the edited line")
        # Left arrows move back into the line to insert the missing letter.
        t.type(b"mnt 6 -to 2" + LEFT * 10 + b"i\r")
        t.expect(rb"\r\n110\r\n" + prompt, "left arrow and insertion")
        t.shows("duduzu> mint 6 -to 2", "the line with the insertion")
        # Tab completes a command name and an option name.
        t.type(b"rang\td -fr\t1 -to 2\r")
        t.expect(rb"\r\n2 names: \[d1\] \[d2\]\r\n" + prompt, "tab completion")
        t.shows("duduzu> range d -from 1 -to 2", "the completed line")
    else:
        # The terminal's own erase key edits a plain line.
        t.type(b"mint 255 -to 16\x7f\x7f8\r")
        t.expect(rb"\r\n377\r\n" + prompt, "erase key")
    # Ctrl-C drops the line being typed (the terminal echoes it as ^C).
    t.type(b"mint 9 -to 2\x03")
    t.expect(prompt, "Ctrl-C at the prompt")
    t.shows("duduzu> mint 9 -to 2" + ("" if EDITING else "^C"), "the cancelled line stays on the screen")
    t.type(b"pwd\r")
    t.expect(re.escape(os.path.realpath(work).encode()) + rb"\r\n" + prompt, "after Ctrl-C")
    # Ctrl-C ends a long command (its output held back by not reading) and the session goes on.
    t.type(b"range d -to 99999\r")
    time.sleep(0.5)
    t.type(b"\x03")
    t.expect(rb"range: interrupted\r\n" + prompt, "Ctrl-C during a command", 30)
    check(b"[d99999]" not in t.seen, "the interrupted range stopped early")
    # Ctrl-D on a partial line does nothing; the output starts on a line of its own.
    t.type(b"mint 3\x04")
    t.read(0.3)
    t.type(b"\r")
    t.expect(rb"\r\n3\r\n" + prompt, "Ctrl-D on a partial line")
    check(screen(t.seen)[-3:-1] == ["duduzu> mint 3", "3"], "the output is on a line of its own")
    # A temporary file made during the session is removed at its end.
    t.type(b"tmpname -ext log\r")
    name = t.expect(rb"\r\n(/\S+\.log)\r\n" + prompt, "tmpname")
    name = name.group(1).decode() if name else tmp + "/none"
    t.type(b"redirect " + name.encode() + b"\rrestore\r")
    t.expect(prompt + rb"restore\r\n" + prompt, "redirect and restore")
    check(os.path.exists(name), "the redirection made the temporary file")
    check(b"^[[" not in t.seen and b"\x1b[A" not in t.seen, "no escape codes echoed")
    # Ctrl-D at an empty prompt ends the session.
    t.type(b"\x04")
    status = t.finish()
    check(status == 1, "exit status 1 after the interrupted command, got %s" % status)
    check(not os.path.exists(name), "the temporary file is removed")
    history_file = os.path.join(home, ".duduzu_shell_history")
    if EDITING:
        # libedit writes a blank as \\040.
        history = open(history_file, "rb").read().replace(b"\\040", b" ")
        check(b"mint 255 -to 16" in history, "the history file keeps the commands: %r" % history)
        check(b"mint 9" not in history, "a cancelled line is not kept")
    else:
        check(not os.path.exists(history_file), "plain lines keep no history")

    # The next session recalls the history; SIGTERM at the prompt ends it cleanly.
    t = Terminal(env, work)
    t.expect(prompt, "second session")
    if EDITING:
        t.type(UP + UP)
        t.shows("duduzu> redirect " + name, "history across sessions")
        t.type(b"\x03")
        t.read(0.3)
    t.type(b"tmpname\r")
    name = t.expect(rb"\r\n(/\S+)\r\n" + prompt, "tmpname")
    name = name.group(1).decode() if name else tmp + "/none"
    t.type(b"redirect " + name.encode() + b"\r")
    t.expect(prompt, "redirect")
    check(os.path.exists(name), "the redirection made the temporary file")
    os.kill(t.pid, signal.SIGTERM)
    status = t.finish()
    check(status == 128 + signal.SIGTERM, "exit status after SIGTERM, got %s" % status)
    check(not os.path.exists(name), "SIGTERM at the prompt removes the temporary file")


def piped(work, tmp, signum):
    """A session reading a pipe, ended by a signal while it waits for input."""
    env = {"HOME": work, "TMPDIR": tmp, "PATH": os.environ.get("PATH", "")}
    p = subprocess.Popen([SHELL, "-noecho", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, cwd=work, env=env)
    p.stdin.write(b"tmpname -ext tmp\n")
    p.stdin.flush()
    name = p.stdout.readline().decode().strip()
    p.stdin.write(b"redirect %s\n" % name.encode())
    p.stdin.flush()
    for _ in range(100):
        if os.path.exists(name):
            break
        time.sleep(0.05)
    check(os.path.exists(name), "redirect made %s" % name)
    p.send_signal(signum)
    try:
        p.wait(10)
    except subprocess.TimeoutExpired:
        p.kill()
        check(False, "the session did not end on signal %d" % signum)
    check(p.returncode == 128 + signum, "exit status %s after signal %d" % (p.returncode, signum))
    check(not os.path.exists(name), "signal %d: the temporary file is removed" % signum)
    p.stdin.close()
    p.stdout.close()
    p.stderr.close()


def reader_gone(work, tmp):
    """Output to a pipe nobody reads: SIGPIPE ends the session, cleaned up."""
    env = {"HOME": work, "TMPDIR": tmp, "PATH": os.environ.get("PATH", "")}
    name = os.path.join(tmp, "p006j000.log")  # the first name at clock 12340
    commands = ("redirect names.txt\ntmpname -ext log\nredirect %s\nrestore\nrestore\n"
                "mint 1\nmint 2\n" % name)
    read_end, write_end = os.pipe()
    os.close(read_end)
    p = subprocess.run([SHELL, "-noecho", "-clock", "12340", "-"], input=commands.encode(),
                       stdout=write_end, stderr=subprocess.PIPE, cwd=work, env=env, timeout=10)
    os.close(write_end)
    check(p.returncode == 128 + signal.SIGPIPE, "exit status %s on SIGPIPE" % p.returncode)
    check(p.stderr == b"ERROR:DuduzuPort - cannot write to standard output: Broken pipe\n",
          "SIGPIPE: the lost write is reported once: %r" % p.stderr)
    check(name.encode() in open(os.path.join(work, "names.txt"), "rb").read(), "name %s" % name)
    check(not os.path.exists(name), "SIGPIPE: the temporary file is removed")


with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as work, \
        tempfile.TemporaryDirectory() as tmp:
    interactive(home, work, tmp)
    for s in (signal.SIGINT, signal.SIGTERM):
        piped(work, tmp, s)
    reader_gone(work, tmp)
    check(os.listdir(tmp) == [], "nothing left in TMPDIR: %s" % os.listdir(tmp))

print("%d failure(s)" % len(failures))
sys.exit(1 if failures else 0)
