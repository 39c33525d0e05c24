// The smallest complete tool on duduzu, in the order docs/guide.md describes:
// catch the signals, arm RestartSession, install the message manager, set the
// main output and the temporary directory, run commands checked against their
// descriptor strings, and release everything at the end. It runs a fixed
// script on scratch files of its own, so it needs no input and leaves nothing
// behind, also when a signal ends it early (`duduzu-tool-skeleton | head -1`).
//
// No object with a destructor is live while a library call can long-jump:
// what a command owns is kept in `session`, where the loop finds it again.
//
// Exit status: 0; 1 when an output could not be written; 128 + the signal's
// number when SIGINT, SIGTERM, SIGHUP or SIGPIPE ended the session.
#include <signal.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "duduzu/duduzu.h"

namespace {

// Everything a command owns, so that it can be released after a long jump.
struct Session {
  DomList* params = nullptr;  // the command's parameter list
  char* command = nullptr;    // its name
  char* value = nullptr;      // a parameter value the command is using
  FILE* file = nullptr;       // a file the command has open
  int depth = 0;              // redirections not yet restored
  char* input = nullptr;      // the scratch files, registered for clean-up
  char* copy = nullptr;
  char* report = nullptr;
};
Session session;

// ---- signals ----

// The signal that asked the tool to stop, 0 for none. The handler only sets
// it: stdio and the library are not async-signal-safe, so flushing, restoring
// the redirections and removing the temporary files are left to the session
// loop, which looks at the flag before each command and then ends the session
// as usual.
volatile sig_atomic_t pendingSignal = 0;

void onSignal(int signal) { pendingSignal = signal; }

// SIGINT (Ctrl-C), SIGTERM (kill), SIGHUP (the terminal went away) and SIGPIPE
// (the reader of the output went away) set the flag, unless the tool was
// started with the signal ignored (nohup, a background job): that choice of
// the caller stands. Without SA_RESTART a read that waits (a terminal, a pipe)
// returns at once with EINTR, so a tool that reads its commands sees the flag
// in time. SIGXFSZ is ignored: a write past the file-size limit (ulimit -f)
// then fails and is reported like any failed write instead of ending the
// process on the spot.
void catchSignals() {
  struct sigaction action, before;
  memset(&action, 0, sizeof action);
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
    if (sigaction(s, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
      sigaction(s, &action, nullptr);
  action.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &action, nullptr);
}

// ---- reports ----

// The tool's own error messages go through the same message manager.
void complain(const char* text, const char* command) {
  Port_MsgManData::createObject("ToolSkeleton", "examples/tool-skeleton", __LINE__, "1")
      ->issueError("%s '%s'\n", text, command);
}

// A failed output (a full disk, a reader that went away) is reported by the
// Portability layer as an error of the module "DuduzuPort": this manager
// notes it, so that the tool's status tells.
struct OutputCheck : Port_MsgMan {
  bool failed = false;
  void receive(const Port_Report& report) override {
    if (report.level == Port_Error && strcmp(report.module, "DuduzuPort") == 0) failed = true;
  }
};
OutputCheck outputCheck;

// Main output: printed to MainEVarOutFile, so it follows the message outputs.
void say(const char* text) { StrPrint(MainEVarOutFile, text); }

// Functions that fail without a report answer null; the tool says it.
bool missing(const void* result, const char* command) {
  if (!result) complain("out of memory in", command);
  return !result;
}

// ---- commands ----

// count FILE [-min I] [-v]: the lines of FILE longer than -min characters.
void cmdCount(DomList* params) {
  session.value = ParamFindNamedParam(params, "");  // the positional FILE
  if (missing(session.value, "count")) return;      // there is one: null means no memory
  int atLeast;
  if (ParamFindParamValue(params, "min", "") == 2) {  // no -min (asked without allocating)
    atLeast = ParamDefGetInt("min");                  // -1: no default, or no memory
  } else {
    char* min = ParamFindNamedParam(params, "min");  // -min is there: null means no memory
    if (missing(min, "count")) return;
    atLeast = atoi(min);
    StrFree(&min);
  }
  if (atLeast < 0) {
    complain("cannot read the default -min for", "count");
    return;
  }
  session.file = FOPEN(session.value, "r");  // a missing file ends the command here
  int count = 0;
  char line[1024];
  while (fgets(line, sizeof line, session.file))
    if (static_cast<int>(strcspn(line, "\n")) > atLeast) ++count;
  FCLOSE(session.file);
  session.file = nullptr;
  if (ParamFindParamValue(params, "v", "") == 1) {  // the flag -v was given
    say(session.value);
    say(": ");
  }
  IntPrint(MainEVarOutFile, count);
  say("\n");
}

// copy -ifn S -ofn S: the library's own file-copy command.
void cmdCopy(DomList* params) { say(FileCopyInterf(params) ? "copied\n" : "not copied\n"); }

// redirect FILE / restore: main output and messages to FILE for a while.
void cmdRedirect(DomList* params) {
  session.value = ParamFindNamedParam(params, "");
  if (missing(session.value, "redirect")) return;
  FileRedirectMainOutFile(session.value);
  ++session.depth;
}
void cmdRestore(DomList*) {
  if (session.depth == 0) return;
  FileRestoreOldMainOutFile();
  --session.depth;
}

// A command: its name, its two descriptor strings (positional types, then
// options with their types; no type makes a flag) and its body.
struct Command {
  const char* name;
  const char* positional;
  const char* options;
  void (*run)(DomList*);
};
const Command kCommands[] = {
    {"count", "S", "-min I -v", cmdCount},
    {"copy", "", "-ifn S -ofn S", cmdCopy},
    {"redirect", "S", "", cmdRedirect},
    {"restore", "", "", cmdRestore},
};

// Releases what the command owned; also after a long jump out of it.
void releaseCommand() {
  ListDelete(&session.params, ListElemFree);
  StrFree(&session.command);
  StrFree(&session.value);
  if (session.file) FCLOSE(session.file);
  session.file = nullptr;
}

void runLine(char* line) {
  char* cursor = line;
  session.command = ParamExtractWordFromStr(&cursor);
  if (!session.command) {  // a blank line, or a name lost for want of memory
    if (line[strspn(line, " \t")] != '\0') complain("out of memory reading", line);
    return;
  }
  const Command* c = nullptr;
  for (const Command& k : kCommands)
    if (StrIdentical(k.name, session.command)) c = &k;
  if (!c) {
    complain("unknown command", session.command);
  } else if (!ParamCheckParamList(session.command, cursor, const_cast<char*>(c->positional),
                                  const_cast<char*>(c->options), &session.params)) {
    complain("bad parameters for", session.command);  // the list may still be there
  } else {
    c->run(session.params);
  }
  releaseCommand();
}

// Makes the scratch input file: three lines of 2, 5 and 8 characters.
bool makeInput() {
  session.input = FileCreateNameInTmpWithExtension("txt");
  session.copy = FileCreateNameInTmpWithExtension("txt");
  session.report = FileCreateNameInTmpWithExtension("log");
  // Null, without a report: no memory, or no free name in the directory.
  if (!session.input || !session.copy || !session.report) return false;
  FILE* f = FOPEN(session.input, "w");
  fputs("ab\nabcde\nabcdefgh\n", f);
  FCLOSE(f);
  return true;
}

// The script: each line is a command and its parameter string, into which
// the names of the scratch files (0 input, 1 copy, 2 log) are put.
struct Step {
  const char* format;
  int first, second;
};
const Step kScript[] = {
    {"count %s", 0, 0},              // lines longer than the default -min (1)
    {"count %s -min 4 -v", 0, 0},    // -v is a flag: it takes no value
    {"count %s -min four", 0, 0},    // rejected: -min is declared I (digits)
    {"count %s.missing", 0, 0},      // FOPEN fails: long jump, status 5
    {"copy -ifn %s -ofn %s", 0, 1},  // options with values
    {"redirect %s", 2, 0},           // from here the main output goes to the log
    {"count %s", 1, 0},              //
    {"restore", 0, 0},               // back to the console
    {"count %s -min 0", 2, 0},       // the log holds one line
};

// The end of the session, also after a signal: outside the handler, so it
// may flush, restore and remove.
void endSession() {
  for (; session.depth > 0; --session.depth) FileRestoreOldMainOutFile();
  FileRemoveAllFilesInTmp();  // flushes, closes tracked files, removes the scratch files
  StrFree(&session.input);
  StrFree(&session.copy);
  StrFree(&session.report);
  ParamDefFree();
  ListKill();
  UnsetQelMsgMan();  // flushes the console: a failure there is still noted
  Port_MsgDispatcher::removeMsgMan(&outputCheck);
  StrFree(&KERBTmpDir);
}

}  // namespace

int main() {
  catchSignals();       // first: a signal must never end the tool with its files left
  static int next = 0;  // statics keep their value across the long jump
  static bool started = false;
  if (setjmp(RestartSession) != 0) {
    // A command ended by a long jump: say so, release what it owned, go on.
    char text[64];
    snprintf(text, sizeof text, "return status %d\n", MainEVarReturnStatus);
    say(text);
    releaseCommand();
  }
  if (!started) {
    started = true;
    Port_MsgDispatcher::addMsgMan(&outputCheck);
    SetQelMsgMan(nullptr, false, false);  // console only, no log file
    MainEVarOutFile = stdout;
    KERBTmpDir = SystemGetTempPath();
    if (!KERBTmpDir || !*KERBTmpDir) {  // $TMPDIR too long, or no memory: no names to make
      fputs("tool-skeleton: no usable temporary directory\n", stderr);
      endSession();
      return 2;
    }
    ParamDefSetInt("min", 1);
    if (!makeInput()) {
      fputs("tool-skeleton: no temporary name to be had\n", stderr);
      endSession();
      return 2;
    }
  }
  while (!pendingSignal && next < static_cast<int>(sizeof kScript / sizeof kScript[0])) {
    const Step& step = kScript[next++];
    const char* names[] = {session.input, session.copy, session.report};
    char line[1024];
    snprintf(line, sizeof line, step.format, names[step.first], names[step.second]);
    runLine(line);
  }
  endSession();
  if (pendingSignal) return 128 + pendingSignal;  // the files are gone all the same
  return outputCheck.failed ? 1 : 0;
}
