// Running duduzu-shell (its tests' build) as a program from the tool's tests.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

struct ShellRun {
  int status;  // the tool's exit status
  std::string out, err;
};

// Runs the tool in `work` (also its TMPDIR) with a fixed environment and
// clock, standard input from `input`; `merged` sends standard error to `out` too.
// `args` follows the runner's own redirections, so a redirection in it wins
// ("- <dir"); `before` is shell text run first in the same shell ("ulimit -f 2;").
inline ShellRun RunShell(const TempDir& work, const std::string& args,
                         const std::string& input = "", bool merged = false,
                         const std::string& before = "") {
  TempDir io;
  WriteFile(io / "in", input);
  std::string command = "cd '" + work.path + "' && " + before +
                        " env -u DUDUZU_NO_SUCH_NAME HOME=/home/designer TMPDIR='" + work.path +
                        "' '" DUDUZU_SHELL "' -clock 12340 <'" + io / "in" + "' >'" + io / "out" +
                        "' 2>" + (merged ? "&1" : "'" + io / "err" + "'") + " " + args;
  int status = system(command.c_str());
  return ShellRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(io / "out"),
                  ReadFile(io / "err")};
}
