// Shared test support: the outputs of the installed message stream.
#pragma once

#include <string>

#include "duduzu_port/port.h"

// Each output of the message stream that SetQelMsgMan put in place, in attach
// order, "c" for the console and "f" for a file, followed by the types on for
// it: "c04568 f012345678".
inline std::string TypesOn() {
  std::string text;
  auto* stream = dynamic_cast<Port_MsgStream*>(Port_MsgDispatcher::getDefaultMsgMan());
  for (Port::Stream* output : stream->attachedStreams()) {
    text += std::string(text.empty() ? "" : " ") + (output == Port::File::getCout() ? 'c' : 'f');
    for (int type = 0; type <= 8; ++type)
      if (stream->isMsgTypeEnabled(output, type)) text += char('0' + type);
  }
  return text;
}
