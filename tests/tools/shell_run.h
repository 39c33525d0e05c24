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
inline ShellRun RunShell(const TempDir& work, const std::string& args,
                         const std::string& input = "", bool merged = false) {
  TempDir io;
  WriteFile(io / "in", input);
  std::string command = "cd '" + work.path +
                        "' && env -u DUDUZU_NO_SUCH_NAME HOME=/home/designer TMPDIR='" + work.path +
                        "' '" DUDUZU_SHELL "' -clock 12340 " + args + " <'" + io / "in" + "' >'" +
                        io / "out" + "' 2>" + (merged ? "&1" : "'" + io / "err" + "'");
  int status = system(command.c_str());
  return ShellRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(io / "out"),
                  ReadFile(io / "err")};
}
