// Session variables, the exit to the session loop and the message-control hand-over.
#include <csetjmp>

#include "duduzu/exit.h"
#include "frame/exitzone.h"
#include "frame/msgstate.h"
#include "frame/unit.h"

int MainEVarMaxTime = 3600;
int MainEvarVzlMaxLoop = 7;
int MainEVarMorvelFF = 0;
int MainEVarSameTechno = 0;
FILE* MainEVarInFile = nullptr;
char* QelHdpIni = nullptr;
int MainEVarVerbose = 0;
int MainEVarReturnStatus = 0;
int MainEVarMorvelDepth = 0;
int MainEVarMorvelHMaps = 0;
int MainEVarMorvelFMaps = 0;
FILE* MainEVarOutFile = nullptr;
char* MainEVarEdifGeneratedBy = nullptr;
char* QelHdpDir = nullptr;
char* KERBTmpDir = nullptr;
int MainEVarMorvelCLBNumber = 0;
int MainEvarGraphicMode = 0;
int MainEVarGkerb = 0;
int NumberOfCallToListCreate = 0;
int NumberOfCallToListDel = 0;
int NumberOfCallToRealloc = 0;
int EVarMaxMem = 0;
jmp_buf RestartSession;

// Every path that can end here (list growth, FOPEN, redirection) first
// releases what it made and runs with no live C++ object whose destructor the
// jump would skip: grow or open before such objects exist, or let the growth
// fail back to a frame that holds none.
//
// The message outputs are flushed first, so that what the session wrote before
// the exit is in its files when the tool looks at them. Then the tool's
// handler, when it installed one and no library destructor is running; a
// handler that returns, or none, leaves the jump. The jump abandons every
// destructor the library was in.
namespace {
ExitToSessionHandler exitHandler = nullptr;
}

int dz::jumpOnlyDepth = 0;

ExitToSessionHandler SetExitToSessionHandler(ExitToSessionHandler handler) {
  ExitToSessionHandler previous = exitHandler;
  exitHandler = handler;
  return previous;
}

void ExitToSession(int code) {
  MainEVarReturnStatus = code == 0 ? 6 : code;
  Port::File::flushAll();
  if (exitHandler && dz::jumpOnlyDepth == 0) exitHandler(MainEVarReturnStatus);
  dz::jumpOnlyDepth = 0;
  longjmp(RestartSession, 0);
}

duduzu::SessionExit::~SessionExit() = default;

const char* duduzu::SessionExit::what() const noexcept { return "ExitToSession"; }

dz::QelMsgHandOver dz::qelMsgHandOver;

void SetQelMsgQuiet(bool quiet) { dz::qelMsgHandOver.quiet = quiet; }
void SetQelMsgStream(Port_MsgStream* stream) { dz::qelMsgHandOver.stream = stream; }
void SetQelMsgLogStream(Port::Stream* stream) { dz::qelMsgHandOver.logStream = stream; }
