// Where an exit to the session must take the long jump even when the tool
// installed a handler (SetExitToSessionHandler): inside the library's own
// destructors, which may run a tool's code (a user object's destructor) and
// through which no exception may pass.
#pragma once

namespace dz {

// How many such frames are live; ExitToSession calls the handler only at 0,
// and its jump, which abandons them all, sets it back to 0.
extern int jumpOnlyDepth;

// Marks the frames of its scope as such. A jump past it skips its destructor,
// which is harmless: ExitToSession resets the depth before it jumps.
class JumpOnly {
 public:
  JumpOnly() { ++jumpOnlyDepth; }
  ~JumpOnly() { --jumpOnlyDepth; }
  JumpOnly(const JumpOnly&) = delete;
  JumpOnly& operator=(const JumpOnly&) = delete;
};

}  // namespace dz
