// duduzu-shell run as a program: the files it writes are never read or written
// over, a write past the file-size limit or a script that cannot be read ends
// the session properly, and cat's output follows the main output.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tools/shell_run.h"

// Every command but mint 5 is refused, so its 5 is the only output and each refusal names its
// line.
TEST(OutputFiles, StandardOutputAndErrorFilesAreNeitherReadNorWritten) {
  TempDir work;
  WriteFile(work / "a.txt", "a\n");
  ShellRun run = RunShell(work, "-noecho",
                          "cat /dev/stdout\nmint 5\ncopy -ifn a.txt -ofn /dev/stdout\n"
                          "redirect /dev/stdout\nredirect /dev/stderr\ncat /dev/stderr\n"
                          "copy -ifn /dev/stdout -ofn b.txt\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "5\n");
  EXPECT_EQ(run.err,
            "ERROR:DuduzuShell - line 1: cat: /dev/stdout is being written by this session; "
            "refused\n"
            "ERROR:DuduzuShell - line 3: copy: /dev/stdout is standard output of this session; "
            "refused\n"
            "ERROR:DuduzuShell - line 4: redirect: /dev/stdout is standard output of this "
            "session; refused\n"
            "ERROR:DuduzuShell - line 5: redirect: /dev/stderr is standard error of this session; "
            "refused\n"
            "ERROR:DuduzuShell - line 6: cat: /dev/stderr is being written by this session; "
            "refused\n"
            "ERROR:DuduzuShell - line 7: copy: /dev/stdout is being written by this session; "
            "refused\n");
  // A -log onto the session's own standard output or error is refused before any script runs, with
  // status 2 and a message prefixed by the program name.
  ShellRun logOut = RunShell(work, "-log /dev/stdout"), logErr = RunShell(work, "-log /dev/stderr");
  EXPECT_EQ(logOut.status, 2);
  EXPECT_EQ(logOut.err, "duduzu-shell: -log /dev/stdout: it is standard output; refused\n");
  EXPECT_EQ(logErr.status, 2);
  EXPECT_EQ(logErr.err, "duduzu-shell: -log /dev/stderr: it is standard error; refused\n");
  // A device (here /dev/null) is no file to protect.
  ShellRun device = RunShell(work, "-noecho -log /dev/stdout - >/dev/null",
                             "copy -ifn a.txt -ofn /dev/stdout\nredirect /dev/stdout\nrestore\n");
  // With standard output sent to /dev/null, /dev/stdout is a device, so -log, copy and redirect
  // onto it are all allowed.
  EXPECT_EQ(device.status, 0);
  EXPECT_EQ(device.err, "");
}

TEST(OutputFiles, TheLogAndRedirectionFilesAreNotWrittenOver) {
  TempDir work;
  WriteFile(work / "a.txt", "a\n");
  // run.log and ./run.log, two spellings of the same file, are both refused.
  ShellRun run = RunShell(work, "-noecho -log run.log",
                          "redirect run.log\ncopy -ifn a.txt -ofn ./run.log\nmint 5 -to 2\n"
                          "redirect r.txt\ncopy -ifn a.txt -ofn r.txt\nrestore\n");
  const std::string refusals =
      "ERROR:DuduzuShell - line 1: redirect: run.log is the -log file of this session; refused\n"
      "ERROR:DuduzuShell - line 2: copy: ./run.log is the -log file of this session; refused\n";
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "101\n");
  EXPECT_EQ(run.err, refusals);
  // The refusals also reach the log, ahead of 101, which is 5 in base 2.
  EXPECT_EQ(ReadFile(work / "run.log"), refusals + "101\n");
  // While output is redirected to r.txt, the refusal to copy into r.txt is written into r.txt
  // itself.
  EXPECT_EQ(ReadFile(work / "r.txt"),
            "ERROR:DuduzuShell - line 5: copy: r.txt is a redirection file of this session; "
            "refused\n");
}

TEST(Limits, AWritePastTheFileSizeLimitFailsWithoutEndingTheSession) {
  TempDir work;
  // Both runs use the same clock, so tmpname in the second run gives this same name and redirect
  // can aim at it.
  std::string name = RunShell(work, "-noecho", "tmpname -ext v\n").out;  // the clock's name
  ASSERT_FALSE(name.empty());
  name.pop_back();  // its newline
  // ulimit -f 2 caps files at two blocks; range x -to 5000 writes more than that.
  ShellRun run = RunShell(work, "-noecho",
                          "tmpname -ext v\nredirect " + name + "\nrange x -to 5000\nrestore\n",
                          false, "ulimit -f 2;");
  EXPECT_EQ(run.status, 1);  // not killed by SIGXFSZ (153): the failed write is an error
  EXPECT_NE(run.err.find(" - cannot write to " + name + ": File too large\n"), std::string::npos)
      << run.err;
  EXPECT_TRUE(std::filesystem::is_empty(work.path));  // the temporary file is removed
}

TEST(Script, AFailedReadOfTheScriptIsReportedWithStatus2) {
  TempDir work;
  // Standard input is a directory, so reading the script fails with "Is a directory".
  ShellRun run = RunShell(work, "- <.");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "duduzu-shell: cannot read standard input: Is a directory\n");
}

TEST(Cat, TheFileGoesToTheMainOutputWholeAndAReadErrorFails) {
  TempDir work;
  // NUL bytes and 70,000 further bytes check that cat neither stops at a zero byte nor cuts a long
  // file.
  const std::string bytes = std::string("a\0b\n\0\0c", 7) + std::string(70000, 'x') + "\n";
  WriteFile(work / "f.bin", bytes);
  ShellRun plain = RunShell(work, "-noecho -log plain.log", "cat f.bin\n");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out, bytes);
  EXPECT_EQ(ReadFile(work / "plain.log"), bytes);
  // -intstyle keeps the file off standard output, yet the log still gets all of it.
  ShellRun quiet = RunShell(work, "-noecho -log quiet.log -intstyle", "cat f.bin\n");
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(ReadFile(work / "quiet.log"), bytes);
  ShellRun broken = RunShell(work, "-noecho", "cat /proc/self/mem\n");  // EIO at address 0
  EXPECT_EQ(broken.status, 1);
  // The message ends in the system's text for the read error.
  EXPECT_EQ(broken.err, "ERROR:DuduzuShell - line 1: cat: /proc/self/mem: Input/output error\n");
}
