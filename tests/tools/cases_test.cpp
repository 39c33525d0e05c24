// duduzu-shell run as a program on scripts: each row runs its script (standard
// input) in a fresh directory, also its $TMPDIR, and compares what it wrote to
// standard output and error, then each file left in that directory ("--- NAME"
// and its bytes), with the row's transcript; the scratch directory shows as
// <TMPDIR>. `args` follow the run's own redirections, so that one among them
// wins ("2>err.txt", "- <."); `before` is shell text run first in the
// directory, where $in names the script.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "support/temp_dir.h"

#define CASES "tests/tools/cases/"
// $deep: 1,206 characters of directories, made.
#define DEEP "d=$(printf %0200d 0); deep=$d/$d/$d/$d/$d/$d; mkdir -p $deep; "

struct Case {
  const char* transcript;  // NAME.expected, from the project's root
  const char* script;      // NAME.cmd, or null for no input
  const char* args;
  int status;
  const char* before = "";
};

const Case kCases[] = {
    {"examples/session", "examples/session", "-noecho /dev/stdin", 0},
    {"examples/refusals", "examples/refusals", "-noecho /dev/stdin", 1},
    {CASES "commands", CASES "commands", "-noecho", 1},
    {CASES "lines", CASES "lines", "-noecho", 1, "head -c 70000 /dev/zero | tr '\\0' x >>\"$in\";"},
    {CASES "files", CASES "files", "-noecho - 2>err.txt", 1, "mkfifo fifo;"},
    {CASES "rm", CASES "rm", "-noecho", 1,
     "echo x >file; echo kept >target; ln -s nowhere dangling; ln -s target link;"},
    {CASES "redirect", CASES "redirect", "-noecho", 1},
    {CASES "log", CASES "log", "-noecho -log run.log -intstyle", 1,
     "printf 'a\\0b\\n\\0\\0c' >f.bin;"},
    {CASES "pwd", CASES "pwd", "-noecho", 1, DEEP "ln -s $deep deep;"},
    {CASES "tmpname", CASES "tmpname", "", 0, ": >.p006j000.reserved;"},
    {CASES "tmpdir-too-long", CASES "tmpname", "", 2, DEEP "cd $deep;"},
    {CASES "ulimit", CASES "ulimit", "-noecho", 1, "ulimit -f 64;"},
    {CASES "full-stdout", CASES "mint12", "-noecho >/dev/full", 1},
    {CASES "full-log", CASES "mint12", "-noecho -log /dev/full", 1},
    {CASES "full-redirect", CASES "full", "-noecho", 1},
    {CASES "closed-stdout", CASES "mint1", "-noecho -log run.log 1>&- 2>console.txt", 1},
    {CASES "closed-stderr", CASES "mint1", "-noecho -log run.log 2>&- >console.txt", 1},
    {CASES "memory-1", CASES "memory", "-noecho -failalloc 1", 1},
    {CASES "memory-9", CASES "memory", "-noecho -failalloc 9", 1},
    {CASES "memory-10", CASES "memory", "-noecho -failalloc 10", 1},
    {CASES "range-12", CASES "range", "-noecho -failalloc 12", 1},  // a name cannot be made
    {CASES "split-12", CASES "split", "-noecho -failalloc 12", 1},  // a field cannot be made
    {CASES "usage", nullptr, "--help", 0},
    {CASES "usage", nullptr, "-bogus", 2},
    {CASES "no-script", nullptr, "none.cmd", 2},
    {CASES "unreadable-script", nullptr, "- <.", 2},
    {CASES "log-is-script", nullptr, "-log /dev/stdin", 2},
    {CASES "log-is-stdout", nullptr, "-log /dev/stdout", 2},
    {CASES "log-is-stderr", nullptr, "-log /dev/stderr 2>err.txt", 2},
    {CASES "device", CASES "device", "-noecho -log /dev/stdout >/dev/null", 0},
};

TEST(Shell, EachScriptGivesItsTranscriptAndStatus) {
  const std::string root = DUDUZU_EXAMPLES "/../";
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.transcript) + " " + c.args);
    TempDir work, io;
    WriteFile(io / "in", c.script ? ReadFile(root + c.script + ".cmd") : "");
    std::string command = "in='" + io / "in" + "'; cd '" + work.path + "' && " + c.before +
                          " env -u DUDUZU_NO_SUCH_NAME HOME=/home/designer TMPDIR=\"$PWD\" '" +
                          DUDUZU_SHELL + "' -clock 12340 <\"$in\" >'" + io / "out" + "' 2>&1 " +
                          c.args;
    int status = system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status);
    std::string out = ReadFile(io / "out");
    std::set<std::string> left;  // in order
    for (const auto& entry : std::filesystem::directory_iterator(work.path))
      left.insert(entry.path().filename());
    for (const std::string& name : left)
      if (!std::filesystem::is_directory(work / name))
        out += "--- " + name + "\n" +
               (std::filesystem::is_regular_file(work / name) ? ReadFile(work / name) : "");
    const std::string real = std::filesystem::canonical(work.path);
    for (size_t at = 0; (at = out.find(real, at)) != std::string::npos;)
      out.replace(at, real.size(), "<TMPDIR>");
    EXPECT_EQ(out, ReadFile(root + c.transcript + ".expected"));
  }
}
