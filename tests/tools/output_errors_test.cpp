// duduzu-shell with outputs that fail or are missing: a lost write is reported
// and fails the session; a closed standard descriptor is never written through.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tools/shell_run.h"

namespace {

// Runs the tool in `work` on `script` (its standard input) with `args`, which
// give the shell redirections of its standard output and error; the exit status.
int RunScript(const TempDir& work, const std::string& script, const std::string& args) {
  WriteFile(work / "s.cmd", script);
  std::string command = "cd '" + work.path + "' && TMPDIR='" + work.path +
                        "' '" DUDUZU_SHELL "' -clock 12340 " + args + " <s.cmd";
  int status = system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string kFull = "No space left on device\n";

}  // namespace

TEST(OutputErrors, AWriteThatFailsIsReportedOnStandardErrorAndTheSessionFails) {
  struct Case {
    std::string script, args, out, err;
  } const cases[] = {
      {"mint 1\nmint 2\n", "-noecho >/dev/full 2>err.txt", "",
       "ERROR:DuduzuPort - cannot write to standard output: " + kFull},
      {"mint 1\nmint 2\n", "-noecho -log /dev/full >out.txt 2>err.txt", "1\n2\n",
       "ERROR:DuduzuPort - cannot write to /dev/full: " + kFull},
      {"redirect /dev/full\nmint 1\nrestore\nmint 2\n", "-noecho >out.txt 2>err.txt", "2\n",
       "ERROR:DuduzuPort - cannot write to /dev/full: " + kFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    TempDir work;
    WriteFile(work / "out.txt", "");
    EXPECT_EQ(RunScript(work, c.script, c.args), 1);
    EXPECT_EQ(ReadFile(work / "out.txt"), c.out);
    EXPECT_EQ(ReadFile(work / "err.txt"), c.err);
  }
}

// The log takes the number of the closed descriptor; the console must not
// write into it through standard output or standard error.
TEST(ClosedDescriptors, TheLogHoldsEachLineOnceAndTheLostSideIsReported) {
  const std::string error =
      "ERROR:DuduzuShell - line 2: mint: missing NUMBER; "
      "usage: mint NUMBER [-from BASE] [-to BASE] [-width N] [-prefix]\n";
  const std::string closed = "ERROR:DuduzuPort - cannot write to standard ";
  struct Case {
    std::string args, log, console;
  } const cases[] = {
      {"-log run.log 1>&- 2>console.txt",
       closed + "output: Bad file descriptor\n> mint 1\n1\n> mint\n" + error,
       closed + "output: Bad file descriptor\n" + error},
      {"-log run.log 2>&- >console.txt",
       "> mint 1\n1\n> mint\n" + closed + "error: Bad file descriptor\n" + error,
       "> mint 1\n1\n> mint\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    TempDir work;
    EXPECT_EQ(RunScript(work, "mint 1\nmint\n", c.args), 1);
    EXPECT_EQ(ReadFile(work / "run.log"), c.log);
    EXPECT_EQ(ReadFile(work / "console.txt"), c.console);
  }
}
