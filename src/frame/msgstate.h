// State handed from the message-manager set-up to message control.
#pragma once

#include "duduzu_port/port.h"

namespace dz {

struct QelMsgHandOver {
  bool quiet = false;                 // quiet mode (integration style with a log)
  Port_MsgStream* stream = nullptr;   // the library's message stream
  Port::Stream* logStream = nullptr;  // the log file attached to it
};

extern QelMsgHandOver qelMsgHandOver;

}  // namespace dz

// The message types quiet mode keeps off the console, in switching order.
constexpr int kScreenFilteredTypes[] = {3, 2, 7, 1};

// Internal setters, called by the message-manager set-up alone.
void SetQelMsgQuiet(bool quiet);
void SetQelMsgStream(Port_MsgStream* stream);
void SetQelMsgLogStream(Port::Stream* stream);

namespace dz {

// Attaches `output` (the console, a log or a redirection file; null: nothing)
// to the message stream recorded above, with the type switches that
// Disable/Enable and the quiet screen operations would have left on it under
// the flags now in force: with messages off, what Disable switches off is off;
// with `screenFiltered` (integration style's filter of the console) the
// screen-filtered types are off unless quiet mode's screen is open. Quiet mode
// and the stream must already be recorded for the session.
void attachMsgOutput(Port::Stream* output, bool screenFiltered = false);

}  // namespace dz
