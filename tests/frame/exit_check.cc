// Nothing is left at exit, and reporting works to the very end: three full
// sessions in one process (log, redirection, temporary name, defaults, lists,
// a warning issued once), each ended as the guide says, then a session, a
// report and a message stream's removal from static destructors. Run under
// valgrind with every leak kind an error (tests/CMakeLists.txt); without
// valgrind the last reports must still show.
#include <csetjmp>

#include "duduzu/duduzu.h"

namespace {

// A static object of the tool holding a message stream, added to the
// dispatcher at the end of main: its destruction takes it off again.
Port_MsgStream lateStream(nullptr);

// Built after lateStream, so destroyed before it: a whole session from a
// static destructor, with lateStream still added to the dispatcher.
struct LastWords {
  ~LastWords() {
    SetQelMsgMan(nullptr, false, false);
    Qel_Msg::WarnOnce("once per process\n");  // issued in main: nothing now
    Qel_Msg::WarnOnce("warned from a static destructor\n");
    Port_MsgManData::createObject("ExitCheck", "exit_check", __LINE__, "1")
        ->issueError("reported from a static destructor\n");
    UnsetQelMsgMan();
  }
} lastWords;

void session() {
  char* log = FileCreateNameInTmpWithExtension("log");  // removed by the clean-up
  SetQelMsgMan(log, false, false);
  StrFree(&log);
  Qel_Msg::WarnOnce("once per process\n");
  char* name = FileCreateNameInTmpWithExtension("txt");
  FileRedirectMainOutFile(name);
  DomList* words = StrToTokenList("a b c", " ");
  StrListPrint(MainEVarOutFile, words, " ");
  ListDelete(&words, ListElemFree);
  FileRestoreOldMainOutFile();
  ParamDefSetInt("min", 1);
  FOPEN(name, "r");  // left open: the clean-up closes it
  StrFree(&name);
  // The end of the session, in the guide's order.
  FileRemoveAllFilesInTmp();
  ParamDefFree();
  ListKill();
  UnsetQelMsgMan();
}

}  // namespace

int main() {
  if (setjmp(RestartSession) != 0) return 1;
  MainEVarOutFile = stdout;
  KERBTmpDir = SystemGetTempPath();
  for (int round = 0; round < 3; ++round) session();
  StrFree(&KERBTmpDir);
  lateStream.addStream(Port::File::getCout());
  Port_MsgDispatcher::addMsgMan(&lateStream);
}
