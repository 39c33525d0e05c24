// The tool skeleton again, for a C++ tool that takes the session exits as
// exceptions (duduzu/exit.h) instead of arming RestartSession with setjmp. A
// SessionExitGuard in main turns every exit (a file FOPEN cannot open, a list
// that cannot grow, a redirection that cannot be made) into a
// duduzu::SessionExit caught by the session loop; the frames between unwind,
// so the tool keeps what a command owns in RAII objects and std::string, not
// in statics. It runs the first skeleton's script on scratch files of its own
// and leaves nothing behind.
//
// Exit status: 0; 1 when an output could not be written; 2 when no scratch
// file could be named; 128 + the signal's number when SIGINT, SIGTERM, SIGHUP
// or SIGPIPE ended the session.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "duduzu/duduzu.h"
#include "duduzu/exit.h"

namespace {

volatile sig_atomic_t pendingSignal = 0;  // set by the handler, read by the loop
void onSignal(int signal) { pendingSignal = signal; }
void catchSignals() {  // as in tool-skeleton.cpp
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

void complain(const std::string& text) {
  Port_MsgManData::createObject("ToolSkeleton", "examples/tool-skeleton-cxx", __LINE__, "1")
      ->issueError("%s\n", text.c_str());
}
// Notes a failed output (an error of the module "DuduzuPort").
struct OutputCheck : Port_MsgMan {
  bool failed = false;
  void receive(const Port_Report& report) override {
    if (report.level == Port_Error && strcmp(report.module, "DuduzuPort") == 0) failed = true;
  }
};
OutputCheck outputCheck;  // outlives the session: its end's own failures count
void say(const std::string& text) { StrPrint(MainEVarOutFile, text.c_str()); }

// ---- RAII owners of what the library hands out ----

// A heap string of the library's, released with StrFree.
struct Str {
  char* p = nullptr;
  explicit Str(char* s) : p(s) {}
  ~Str() { StrFree(&p); }
  Str(const Str&) = delete;
  Str& operator=(const Str&) = delete;
};
// A parameter list, released with its records.
struct Params {
  DomList* list = nullptr;
  ~Params() { ListDelete(&list, ListElemFree); }
};
// A tracked file, closed with FCLOSE; FOPEN may throw before it exists.
struct File {
  FILE* f;
  File(const char* name, const char* mode) : f(FOPEN(name, mode)) {}
  ~File() { FCLOSE(f); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
};

// The session: set up in the constructor, ended in the destructor, on every way out.
struct Session {
  int depth = 0;  // redirections not yet restored
  Session() {
    Port_MsgDispatcher::addMsgMan(&outputCheck);
    SetQelMsgMan(nullptr, false, false);
    MainEVarOutFile = stdout;
    KERBTmpDir = SystemGetTempPath();
    ParamDefSetInt("min", 1);
  }
  ~Session() {
    for (; depth > 0; --depth) FileRestoreOldMainOutFile();
    FileRemoveAllFilesInTmp();  // closes tracked files, removes the scratch files
    ParamDefFree();
    ListKill();
    UnsetQelMsgMan();
    Port_MsgDispatcher::removeMsgMan(&outputCheck);
    StrFree(&KERBTmpDir);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
};

// ---- commands ----

void cmdCount(Session&, DomList* params) {
  Str name(ParamFindNamedParam(params, ""));
  if (!name.p) return complain("out of memory in 'count'");
  int atLeast = ParamDefGetInt("min");
  if (ParamFindParamValue(params, "min", "") != 2) {
    Str min(ParamFindNamedParam(params, "min"));
    if (!min.p) return complain("out of memory in 'count'");
    atLeast = atoi(min.p);
  }
  if (atLeast < 0) return complain("cannot read the default -min for 'count'");
  File in(name.p, "r");  // a missing file throws SessionExit: `name` is released on the way
  int count = 0;
  char line[1024];
  while (fgets(line, sizeof line, in.f))
    if (static_cast<int>(strcspn(line, "\n")) > atLeast) ++count;
  if (ParamFindParamValue(params, "v", "") == 1) say(std::string(name.p) + ": ");
  IntPrint(MainEVarOutFile, count);
  say("\n");
}
void cmdCopy(Session&, DomList* params) {
  say(FileCopyInterf(params) ? "copied\n" : "not copied\n");
}
void cmdRedirect(Session& session, DomList* params) {
  Str name(ParamFindNamedParam(params, ""));
  if (!name.p) return complain("out of memory in 'redirect'");
  FileRedirectMainOutFile(name.p);
  ++session.depth;
}
void cmdRestore(Session& session, DomList*) {
  if (session.depth == 0) return;
  FileRestoreOldMainOutFile();
  --session.depth;
}

struct Command {
  const char* name;
  const char* positional;
  const char* options;
  void (*run)(Session&, DomList*);
};
const Command kCommands[] = {
    {"count", "S", "-min I -v", cmdCount},
    {"copy", "", "-ifn S -ofn S", cmdCopy},
    {"redirect", "S", "", cmdRedirect},
    {"restore", "", "", cmdRestore},
};

void runLine(Session& session, std::string line) {
  char* cursor = line.data();
  Str command(ParamExtractWordFromStr(&cursor));
  if (!command.p) {
    if (line.find_first_not_of(" \t") != std::string::npos)
      complain("out of memory reading " + line);
    return;
  }
  for (const Command& c : kCommands) {
    if (!StrIdentical(c.name, command.p)) continue;
    Params params;
    if (!ParamCheckParamList(command.p, cursor, const_cast<char*>(c.positional),
                             const_cast<char*>(c.options), &params.list))
      return complain(std::string("bad parameters for '") + command.p + "'");
    return c.run(session, params.list);
  }
  complain(std::string("unknown command '") + command.p + "'");
}

// A temporary name, registered for clean-up; empty when none could be made.
std::string scratchName(const char* extension) {
  Str name(FileCreateNameInTmpWithExtension(extension));
  return name.p ? name.p : "";
}

}  // namespace

int main() {
  catchSignals();
  duduzu::SessionExitGuard exits;  // every exit arrives below as SessionExit
  int status;
  {
    Session session;
    std::string input = scratchName("txt"), copy = scratchName("txt"), log = scratchName("log");
    if (!KERBTmpDir || !*KERBTmpDir || input.empty() || copy.empty() || log.empty()) {
      fputs("tool-skeleton-cxx: no temporary name to be had\n", stderr);
      return 2;  // ~Session ends the session
    }
    const std::string script[] = {
        "count " + input,                 // lines longer than the default -min (1)
        "count " + input + " -min 4 -v",  // -v is a flag
        "count " + input + " -min four",  // rejected: -min is declared I
        "count " + input + ".missing",    // FOPEN fails: SessionExit, status 5
        "copy -ifn " + input + " -ofn " + copy,
        "redirect " + log,  // the main output goes to the log
        "count " + copy,
        "restore",
        "count " + log + " -min 0",  // the log holds one line
    };
    try {
      File f(input.c_str(), "w");
      fputs("ab\nabcde\nabcdefgh\n", f.f);
    } catch (const duduzu::SessionExit& e) {
      fprintf(stderr, "tool-skeleton-cxx: cannot write the input (status %d)\n", e.status());
      return 2;
    }
    for (const std::string& line : script) {
      if (pendingSignal) break;
      try {
        runLine(session, line);
      } catch (const duduzu::SessionExit& e) {
        say("return status " + std::to_string(e.status()) + "\n");
      }
    }
    status = pendingSignal;
  }  // ~Session: restores, removes the scratch files, flushes the outputs
  if (status) return 128 + status;
  return outputCheck.failed ? 1 : 0;
}
