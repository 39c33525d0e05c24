// duduzu-shell run as a program: the sample sessions against their transcripts,
// redirection and log files, and the tool's own command line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "tools/shell_run.h"

// The two sample scripts against their transcripts: session.cmd, where every
// command works (the README's first command ends with status 0), and
// refusals.cmd, where each command is refused and says why.
TEST(SampleSession, OutputMatchesTranscriptWithItsStatusAndNothingIsLeftBehind) {
  // Each sample script with the exit status its run must end with: 0 when every command works, 1
  // when at least one fails.
  const struct {
    const char* script;
    int status;
  } kSamples[] = {{"session", 0}, {"refusals", 1}};
  for (const auto& sample : kSamples) {
    SCOPED_TRACE(sample.script);
    // DUDUZU_EXAMPLES gives the directory of the samples; the path has no extension, so ".cmd" and
    // ".expected" can be added to the same stem.
    const std::string path = std::string(DUDUZU_EXAMPLES "/") + sample.script;
    TempDir work;
    // merged is true, so standard error goes into out as well, and the transcript holds results
    // and complaints in the order they were written.
    ShellRun run = RunShell(work, "'" + path + ".cmd'", "", true);
    EXPECT_EQ(run.status, sample.status);
    // The scratch path is resolved with realpath before replacing, so a printed directory is
    // matched even when work.path goes through a symbolic link.
    char real[PATH_MAX];
    ASSERT_NE(realpath(work.path.c_str(), real), nullptr);
    std::string out = run.out, dir = real;  // the scratch directory as <TMPDIR>
    // The search goes on from the start of each replacement; "<TMPDIR>" cannot hold the absolute
    // directory again, so the loop ends.
    for (size_t at = 0; (at = out.find(dir, at)) != std::string::npos;)
      out.replace(at, dir.size(), "<TMPDIR>");
    EXPECT_EQ(out, ReadFile(path + ".expected"));
    // work is also the tool's TMPDIR, so temporary names made by the script should be removed when
    // the session ends.
    EXPECT_TRUE(std::filesystem::is_empty(work.path));  // scratch files are gone again
  }
}

TEST(Redirection, CapturesUntilRestoredCopiesAndIsRestoredAtTheEnd) {
  TempDir work;
  ShellRun run =
      RunShell(work, "",
               "mint 255 -to 16\nredirect out.txt\n  # comments and blank lines are skipped\n\n"
               "mint 255 -to 2\nmint\nrestore\ncopy -ifn out.txt -ofn copy.txt\n"
               "redirect a.txt\nredirect b.txt\ngetdef x\n");
  EXPECT_EQ(run.status, 1);  // the bare mint
  // "> restore" lands in out.txt because the echo is written before the command runs; a.txt and
  // b.txt are never restored by the script, so they close only when the session ends.
  EXPECT_EQ(run.out,
            "> mint 255 -to 16\nFF\n> redirect out.txt\n"
            "> copy -ifn out.txt -ofn copy.txt\ncopied out.txt to copy.txt\n> redirect a.txt\n");
  EXPECT_EQ(run.err, "");  // the error went to the redirection
  const std::string captured =
      "> mint 255 -to 2\n11111111\n> mint\n"
      "ERROR:DuduzuShell - line 6: mint: missing NUMBER; "
      "usage: mint NUMBER [-from BASE] [-to BASE] [-width N] [-prefix]\n"
      "> restore\n";
  EXPECT_EQ(ReadFile(work / "out.txt"), captured);
  // copy.txt matches out.txt because the copy runs after restore has closed the redirection.
  EXPECT_EQ(ReadFile(work / "copy.txt"), captured);
  EXPECT_EQ(ReadFile(work / "a.txt"), "> redirect b.txt\n");
  EXPECT_EQ(ReadFile(work / "b.txt"), "> getdef x\nx has no default\n");
}

// With -intstyle the echo and the results are status messages, so they reach only the log, while
// the error still goes to standard error.
TEST(LogFile, IntegrationStyleKeepsStatusOffTheConsoleButInTheLog) {
  TempDir work;
  ShellRun run = RunShell(work, "-log run.log -intstyle", "bits 6\nsplit\n");
  const std::string error =
      "ERROR:DuduzuShell - line 2: split: missing TEXT; usage: split TEXT [-sep CHAR]\n";
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, error);
  EXPECT_EQ(ReadFile(work / "run.log"), "> bits 6\nbits set in 6: 2 3\n> split\n" + error);
}

TEST(Streams, ResultsOnStdoutComplaintsOnStderrAndTheExitStatusSaysIfAllWorked) {
  TempDir work;
  // -noecho drops the "> " lines; range q -to 1 starts from the default index 0, giving q0 and q1.
  ShellRun good = RunShell(work, "-noecho", "mint 255 -to 16\nrange q -to 1\n");
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.out, "FF\n2 names: [q0] [q1]\n");
  EXPECT_EQ(good.err, "");
  ShellRun bad =
      RunShell(work, "-noecho -", "cat none.txt\nMINT 3 -to 2\nmint 3 -too 2\nquit\nx\n");
  EXPECT_EQ(bad.status, 1);
  // The missing file gives a status line on standard output and a fatal return status 5. The
  // command's end then names the file in its own error.
  EXPECT_EQ(bad.out, "\nCan not Open File : none.txt !\n11\n3\n");
  EXPECT_EQ(bad.err,
            "ERROR:DuduzuShell - line 1: cat: ended with return status 5\n"
            "ERROR:DuduzuShell - line 1: cat: cannot open none.txt\n"
            "WARNING:DuduzuRorez - skipping parameter : too\n");
}

// Suggestions come from edit distance. expnad is one transposition from expand and mnt is one
// deletion from mint. zz and nope are more than one edit from every name.
TEST(Messages, EachRefusalSaysWhyAndSuggestsOnlyCloseNames) {
  TempDir work;
  const std::string big(1 << 20, 'x');  // an unknown word of 1 MB
  ShellRun run = RunShell(work, "-noecho",
                          "setdef a\nsetdef a b c\ndefs x\ndefs -x\nrange d -from x\n"
                          "mint -from 2 -to\nexpnad x\nmnt 3\nzz\nhelp nope\nhelp cat\n" +
                              big + "\nhelp x y\n");
  // mint -from 2 -to has no positional word, so the checker reports NUMBER missing and appends
  // this usage.
  const std::string usage = "; usage: mint NUMBER [-from BASE] [-to BASE] [-width N] [-prefix]\n";
  EXPECT_EQ(run.out,
            "cat FILE\n  write a file to the main output\n  FILE         the file to show\n");
  EXPECT_EQ(run.err,
            "ERROR:DuduzuShell - line 1: setdef: missing VALUE; usage: setdef NAME VALUE\n"
            "ERROR:DuduzuShell - line 2: setdef: extra word 'c'; usage: setdef NAME VALUE\n"
            "ERROR:DuduzuShell - line 3: defs: extra word 'x'; usage: defs\n"
            "ERROR:DuduzuShell - line 4: defs: defs takes no options, not -x; usage: defs\n"
            "ERROR:DuduzuShell - line 5: range: -from needs digits, not 'x'; usage: range BASE "
            "[-from N] [-to N] [-hdl]\n"
            "ERROR:DuduzuShell - line 6: mint: missing NUMBER" +
                usage +
                "ERROR:DuduzuShell - line 7: unknown command 'expnad' (did you mean 'expand'? "
                "'help' lists the commands)\n"
                "ERROR:DuduzuShell - line 8: unknown command 'mnt' (did you mean 'mint'? 'help' "
                "lists the commands)\n"
                "ERROR:DuduzuShell - line 9: unknown command 'zz' ('help' lists the commands)\n"
                "ERROR:DuduzuShell - line 10: unknown command 'nope' ('help' lists the commands)\n"
                "ERROR:DuduzuShell - line 12: the line is longer than 65536 characters; refused\n"
                "ERROR:DuduzuShell - line 13: help: extra word 'y'; usage: help [COMMAND]\n");
}

// The output lines show that "\r\n" and a lone "\r" each end a line, and that a final line with no
// newline still runs.
TEST(Input, LineEndsCommentsAndRefusedLines) {
  TempDir work;
  // Four parts of 249 characters and three slashes make 999 characters, the longest word allowed.
  // Its first 749 characters are the directory part.
  const std::string part(249, 'n'), name999 = part + "/" + part + "/" + part + "/" + part;
  std::filesystem::create_directories(work / name999.substr(0, 749));
  WriteFile(work / name999, "keep");
  // The length is given explicitly so that the embedded NUL stays in the string.
  const std::string nul("mint 4\0 -to 2\n", 14);
  ShellRun run =
      RunShell(work, "-noecho",
               "mint 1 -to 2\r\nmint 2 -to 2\rmint 3 -to 2 # a comment\rwords a#b\n" + nul + "rm " +
                   name999 + "n\nrm \"" + name999 + "n\"\nwords \"a # b\"\nmint 5");
  // '#' inside a word, or inside quotes, is not a comment. The quoted "a # b" reaches words, which
  // splits it into three words.
  EXPECT_EQ(run.out, "1\n10\n11\n1 words: [a#b]\n3 words: [a] [#] [b]\n5\n");
  EXPECT_EQ(run.err,
            "ERROR:DuduzuShell - line 5: the line holds a NUL character; refused\n"
            "ERROR:DuduzuShell - line 6: a word of 1000 characters ('nnnnnnnnnnnnnnnnnnnn...') is "
            "longer than 999; refused\n"
            "ERROR:DuduzuShell - line 7: a word of 1000 characters ('\"nnnnnnnnnnnnnnnnnnn...') is "
            "longer than 999; refused\n");
  EXPECT_TRUE(Exists(work / name999));  // not removed in place of the longer name
}

// In order, the script tries each refused case: writing the script under its own and another name,
// and reading the active redirection. It also tries reading, removing and writing a FIFO, and cd
// to a plain file.
TEST(Files, NothingBeingReadIsWrittenAndNothingBlocks) {
  TempDir work;
  WriteFile(work / "script.cmd",
            "redirect script.cmd\ncopy -ifn script.cmd -ofn ./script.cmd\n"
            "redirect out.txt\ncat out.txt\nrestore\ncat fifo\nrm fifo\n"
            "copy -ifn fifo -ofn x\ncopy -ifn script.cmd -ofn fifo\n"
            "redirect fifo\ncd script.cmd\n");
  // A FIFO with no peer would block any open of it, so every command that touches it must refuse
  // rather than hang.
  ASSERT_EQ(mkfifo((work / "fifo").c_str(), 0600), 0);
  const std::string script = ReadFile(work / "script.cmd");
  // The -log check runs before any command, so the run ends with status 2 and the script stays
  // untouched.
  ShellRun log = RunShell(work, "-log script.cmd script.cmd");
  EXPECT_EQ(log.status, 2);
  EXPECT_EQ(log.err, "duduzu-shell: -log script.cmd: it is the script being read; refused\n");
  // Standard input is the runner's regular input file, and /dev/stdin leads to that same file, so
  // the device and inode comparison recognises it.
  ShellRun stdinLog = RunShell(work, "-log /dev/stdin -", "pwd\n");  // a file, read as the script
  EXPECT_EQ(stdinLog.status, 2);
  EXPECT_EQ(stdinLog.err, "duduzu-shell: -log /dev/stdin: it is the script being read; refused\n");
  ShellRun run = RunShell(work, "-noecho script.cmd");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(ReadFile(work / "script.cmd"), script);
  EXPECT_EQ(ReadFile(work / "out.txt"),
            "ERROR:DuduzuShell - line 4: cat: out.txt is being written by this session; "
            "refused\n");
  EXPECT_EQ(run.err,
            "ERROR:DuduzuShell - line 1: redirect: script.cmd is the script being read; refused\n"
            "ERROR:DuduzuShell - line 2: copy: ./script.cmd is the script being read; refused\n"
            "ERROR:DuduzuShell - line 6: cat: fifo is not a regular file; refused\n"
            "ERROR:DuduzuShell - line 7: rm: fifo is not a regular file; refused\n"
            "ERROR:DuduzuShell - line 8: copy: fifo is not a regular file; refused\n"
            "ERROR:DuduzuShell - line 9: copy: fifo is a directory, FIFO or socket; refused\n"
            "ERROR:DuduzuShell - line 10: redirect: fifo is a directory, FIFO or socket; refused\n"
            "ERROR:DuduzuShell - line 11: cd: script.cmd: not a directory\n");
  EXPECT_TRUE(Exists(work / "fifo"));
}

TEST(Bounds, HugeRangesAndFailedAllocationsAreRefusedWithAMessage) {
  TempDir work;
  // 0..999999 is 1000000 names and is refused. 5..100004 is exactly 100000 names, the largest
  // range allowed.
  ShellRun range = RunShell(work, "-noecho", "range d -to 999999\nrange d -from 5 -to 100004\n");
  EXPECT_EQ(range.err, "ERROR:DuduzuShell - line 1: range: 1000000 names are more than 100000\n");
  EXPECT_EQ(range.out.substr(0, 20), "100000 names: [d5] [");
  EXPECT_EQ(std::count(range.out.begin(), range.out.end(), '['), 100000);
  // Memory runs out in the parameter check, then in the command itself.
  for (const char* n : {"1", "10"}) {
    // The 1st allocation fails in the parameter check and the 10th in the command itself; both
    // must end with the same message and no output.
    ShellRun memory = RunShell(work, std::string("-noecho -failalloc ") + n, "range d -to 3\n");
    EXPECT_EQ(memory.status, 1);
    EXPECT_EQ(memory.out, "");
    // Only what follows the first line of standard error is compared, so the text of the
    // allocation failure's own first report is not pinned down.
    EXPECT_EQ(memory.err.substr(memory.err.find('\n') + 1),
              "ERROR:DuduzuShell - line 1: range: out of memory; not done\n");
  }
}

TEST(CommandLine, HelpListsEveryOptionAndBadUseExitsWithStatus2) {
  TempDir work;
  // The tested program is the tests' build, so its usage text includes -failalloc N.
  ShellRun help = RunShell(work, "--help"), bad = RunShell(work, "-bogus"),
           missing = RunShell(work, "none.cmd");
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"-log FILE", "-intstyle", "-noecho", "-clock N", "-failalloc N",
                             "-h, --help", "SCRIPT | -", "Exit status: 0"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  EXPECT_EQ(bad.status, 2);
  // A bad option prints the same usage text, but to standard error and with status 2.
  EXPECT_EQ(bad.err, help.out);
  EXPECT_EQ(missing.status, 2);
  // The script's stat fails with ENOENT, and the run stops before any command is read.
  EXPECT_EQ(missing.err, "duduzu-shell: cannot read none.cmd: No such file or directory\n");
  EXPECT_EQ(missing.out, "");
}
