// The tool's message manager, nested redirection of the messages and the main
// output, and the file-copy command.
#include "duduzu/redirect.h"

#include "duduzu/file.h"
#include "duduzu/param.h"
#include "duduzu/str.h"
#include "file/openfiles.h"
#include "frame/assert.h"
#include "frame/msgstate.h"
#include "frame/unit.h"
#include "list/keptlist.h"
#include "list/listgrow.h"

namespace {

constexpr const char* kUnit = "../s/fileutil";

Port_MsgMan* defaultMan = nullptr;    // the dispatcher's manager before set-up
Port_MsgStream* msgStream = nullptr;  // ours, while installed
Port::Stream* currentLog = nullptr;   // the one log attached now
dz::KeptList logStack;                // logs to return to, innermost last
dz::KeptList outStack;                // MainEVarOutFile values to return to
int depth = 0;                        // redirections not yet restored
bool restoreFilter = false;           // integration style or no-latch was asked for

// Stacks of pointers: created by the first push, deleted when emptied. A push
// goes into room taken beforehand (dz::takeRoom), so it cannot fail.
template <class T>
void push(DomList* stack, T* e) {
  ListAddElt(stack, reinterpret_cast<int*>(e));
}

template <class T>
T* top(DomList* stack) {
  return stack ? reinterpret_cast<T*>(stack->elements[stack->count - 1]) : nullptr;
}

void pop(DomList*& stack) {
  if (!stack) return;
  ListDelInsert(stack, stack->count);
  if (stack->count == 0) ListQuickDelete(&stack);
}

}  // namespace

void SetQelMsgMan(char* logFileName, bool intStyle, bool noLatch) {
  defaultMan = Port_MsgDispatcher::getDefaultMsgMan();
  msgStream = new Port_MsgStream(nullptr);
  restoreFilter = intStyle || noLatch;
  // The log is opened first: integration style applies only when there is one.
  currentLog = logFileName ? Port::File::open(logFileName, 2, false) : nullptr;
  if (logFileName && !currentLog) DZ_REPORT(Error, "unable to open log file '%s'\n", logFileName);
  if (intStyle && !currentLog) DZ_REPORT(Warning, "No log file : `-intstyle\" ignored.\n");
  // This session's quiet mode is settled before the outputs are attached, so
  // that they follow it and the flags kept from earlier sessions.
  const bool filtered = intStyle && currentLog != nullptr;
  SetQelMsgQuiet(filtered && !noLatch);
  SetQelMsgStream(msgStream);
  SetQelMsgLogStream(currentLog);
  dz::attachMsgOutput(Port::File::getCout(), filtered);
  dz::attachMsgOutput(currentLog);
  Port_MsgDispatcher::addMsgMan(msgStream);
  Port_MsgDispatcher::removeMsgMan(defaultMan);
  Port_MsgDispatcher::setMaxLineWidth(1024);
}

void UnsetQelMsgMan() {
  DZ_ASSERT(msgStream);  // once per SetQelMsgMan
  Port_MsgDispatcher::addMsgMan(defaultMan);
  Port_MsgDispatcher::removeMsgMan(msgStream);
  Port::File::flush(Port::File::getCout());
  if (currentLog) Port::File::close(currentLog);
  delete msgStream;
  msgStream = nullptr;
  // Message control must not keep the stream or the log it no longer has.
  SetQelMsgStream(nullptr);
  SetQelMsgLogStream(nullptr);
}

void FileRedirectMainOutFile(char* logFileName) {
  DZ_ASSERT(msgStream);  // SetQelMsgMan is in place
  // Everything that can fail comes first: room in both stacks and in the
  // open-file list, then the two opens of the file. A failure gives back what
  // was taken and leaves the depth, the stacks and the outputs as they were.
  dz::ListRoom room = {
      {&outStack.get(), &dz::trackedFiles(), currentLog ? &logStack.get() : nullptr}, 0};
  if (!dz::takeRoom(&room)) dz::listMemoryFull();
  Port::Stream* log = Port::File::open(logFileName, 6, false);
  FILE* out = log ? KERB_FOPEN(logFileName, "a") : nullptr;
  if (!out) {
    dz::giveRoomBack(&room);
    if (log) {
      Port::File::close(log);
      dz::cannotOpen(logFileName);
    }
    DZ_REPORT(Error, "Something wrong when opening logfile : %s\n", logFileName);
    ExitToSession(1);
  }
  Port::Stream* previous = currentLog;
  if (previous) push(logStack.get(), previous);
  currentLog = log;
  SetQelMsgLogStream(log);  // message control switches the log now attached
  dz::attachMsgOutput(log);
  if (previous) msgStream->removeStream(previous);
  if (depth++ == 0) msgStream->removeStream(Port::File::getCout());
  push(outStack.get(), MainEVarOutFile);
  MainEVarOutFile = out;
}

void FileRestoreOldMainOutFile() {
  if (depth == 0) return;  // nothing to restore: the tool's own output stays open
  DZ_ASSERT(msgStream);    // SetQelMsgMan is in place
  Port::Stream* previous = top<Port::Stream>(logStack.get());
  // Back at the set-up's outputs, integration style or the no-latch switch
  // filters the console again when the set-up's log comes back with it.
  if (--depth == 0)
    dz::attachMsgOutput(Port::File::getCout(), restoreFilter && previous != nullptr);
  dz::attachMsgOutput(previous);
  msgStream->removeStream(currentLog);
  Port::File::close(currentLog);
  currentLog = previous;
  SetQelMsgLogStream(previous);
  pop(logStack.get());
  FCLOSE(MainEVarOutFile);
  MainEVarOutFile = top<FILE>(outStack.get());
  pop(outStack.get());
}

int FileCopyInterf(DomList* params) {
  char* ifn = ParamFindNamedParam(params, "ifn");
  if (!ifn) {
    DZ_REPORT(Status, "Missing -ifn parameter\n");
    return 0;
  }
  char* ofn = ParamFindNamedParam(params, "ofn");
  if (!ofn) {
    DZ_REPORT(Status, "Missing -ofn parameter\n");
    StrFree(&ifn);
    return 0;
  }
  int copied = FileCopyFileNameToFileName(ifn, ofn);
  if (!copied) DZ_REPORT(Status, "Copy (%s -> %s) operation failed\n", ifn, ofn);
  StrFree(&ifn);
  StrFree(&ofn);
  return copied;
}
