// Portability services: the small stand-in for the tool chain's support library.
// It provides reporting (report objects, dispatcher, message managers and the
// message stream), file streams, environment lookup, memory statistics, a string
// class, the vzl_* allocator and the per-unit initialiser classes.
//
// Message types. Each report level is carried as one message type:
//   0 fatal, 1 warning, 2 status, 4 error.
// Types 3, 5, 6, 7 and 8 are accepted by the per-output switches but no level
// of this stand-in produces them.
//
// Outputs and buffering. The console is two C streams: status reports go to
// standard output, and warnings, errors and fatal reports to standard error, so
// that a tool's results can be piped while its complaints stay on the terminal.
// A file opened with Port::File::open receives every level. Every output keeps
// its text in its C stream's own buffer, as stdio does: status text is written
// into the buffer and reaches the file when the buffer fills, at a flush
// (Port::File::flush, Port::File::flushAll, a tool's fflush(NULL)), at
// Port::File::close, or at process exit. A warning, error or fatal report is
// flushed at once on every output it reaches, and on the console standard
// output is flushed before anything is written to standard error, so the two
// keep their order when both lead to the same file or terminal.
//
// Failed outputs. When a write, flush or close of an output fails (a full disk,
// a file size limit, a reader that went away), the port issues one error
// report through the dispatcher, "cannot write to %s: %s\n" with the output's
// name and the system's reason, under the module name "Port", and writes
// nothing more to that output. The report reaches every other attached output;
// when the failing output is the console's standard output it shows on standard
// error. Each output reports at most once. What the C library finds only when
// it flushes its streams at process exit can no longer be reported.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#define PORT_API __attribute__((visibility("default")))

enum Port_MsgLevel { Port_Fatal = 0, Port_Warning = 1, Port_Status = 2, Port_Error = 4 };

// One report as seen by a message manager or an observer: its origin and its
// fully formatted text. The strings belong to the port and stay valid only
// during the call that hands the report over; a receiver that keeps a report
// copies what it needs (PortTest::Capture does).
struct Port_Report {
  Port_MsgLevel level;
  const char* module;
  const char* unit;
  int line;
  const char* revision;
  const char* text;  // NUL-terminated
  size_t length;     // of text
};

namespace Port {

// An output that a message stream writes to: the console or an opened file.
// Made only by Port::File (open, getCout).
class PORT_API Stream {
 public:
  Stream(FILE* fp, FILE* errors, const char* name);
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  // Writes the report as this output shows it (see Port_FormatReport) into the
  // C stream's buffer; a report other than a status is flushed at once. A
  // failure is reported once (see "Failed outputs" above).
  void write(const Port_Report& report);
  // Sends the buffered text on; false when the output has failed, now or before.
  bool flush();
  FILE* handle() const { return fp_; }
  // Whether a write, flush or close of this output has failed.
  bool failed() const { return failed_; }

 private:
  friend class File;
  void put(FILE* to, const Port_Report& report);
  bool check(FILE* to, bool ok);
  FILE* fp_;
  FILE* errors_;
  std::string name_;
  bool failed_ = false, errorsFailed_ = false;
};

class PORT_API File {
 public:
  // Access 2 creates or truncates the file, 6 appends to it; null on failure.
  static Stream* open(const char* path, int access, bool binary);
  // Flushes and closes the file (the console is only flushed); a failure of
  // either is reported once. False when the output had failed.
  static bool close(Stream* stream);
  // The console: standard output for status, standard error for the other levels.
  static Stream* getCout();
  // Sends on what `stream` holds; false, after its one report, when it failed.
  static bool flush(Stream* stream);
  // Flushes the console and every file stream opened by open and not yet
  // closed, in that order; false when one of them has failed.
  static bool flushAll();
};

template <class C>
class StringBase {
 public:
  StringBase() = default;
  StringBase(const C* s) : s_(s ? s : "") {}
  const C* c_str() const { return s_.c_str(); }
  size_t length() const { return s_.size(); }
  bool operator==(const StringBase& o) const { return s_ == o.s_; }
  bool operator!=(const StringBase& o) const { return s_ != o.s_; }

 private:
  std::basic_string<C> s_;
};

// Initialiser classes: one static object of each per source unit.
class PORT_API FileInit {
 public:
  FileInit();
  ~FileInit();
};
class PORT_API PathListInit {
 public:
  PathListInit();
  ~PathListInit();
};

}  // namespace Port

class PORT_API InstanceTableInit {
 public:
  InstanceTableInit();
  ~InstanceTableInit();
};
class PORT_API FactoryInit {
 public:
  FactoryInit();
  ~FactoryInit();
};
class PORT_API Port_MsgManInit {
 public:
  Port_MsgManInit();
  ~Port_MsgManInit();
};

// A receiver of reports. The dispatcher hands every report to each added manager.
class PORT_API Port_MsgMan {
 public:
  virtual ~Port_MsgMan() = default;
  virtual void receive(const Port_Report& report) = 0;
};

// The report object: made by createObject, then exactly one issue call. The
// object keeps the four texts by pointer until that call, so they must live
// until then (report origins are string literals). Each issue call formats its
// text once and hands it to the dispatcher without allocating for texts of up
// to 511 bytes.
class PORT_API Port_MsgManData {
 public:
  static Port_MsgManData* createObject(const char* module, const char* unit, int line,
                                       const char* revision);
  void issueStatus(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void issueWarning(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void issueError(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void issueFatal(int severity, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

 private:
  void issue(Port_MsgLevel level, const char* fmt, va_list ap)
      __attribute__((format(printf, 3, 0)));
  // The texts createObject was given: report origins are string literals.
  const char* module_ = "";
  const char* unit_ = "";
  const char* revision_ = "";
  int line_ = 0;
};

class PORT_API Port_MsgDispatcher {
 public:
  static Port_MsgMan* getDefaultMsgMan();
  static void addMsgMan(Port_MsgMan* man);
  static void removeMsgMan(Port_MsgMan* man);
  static void setMaxLineWidth(int width);
  static int getMaxLineWidth();
  // An observer is a function called with every report, and the context it was
  // added with, before any manager receives the report, whichever route it takes:
  // through the dispatcher or straight from a message stream's issue calls.
  // Observers are not managers and never the default one. Adding the same
  // (function, context) twice has no effect, and a null function none at all;
  // the caller removes it before the context goes away.
  typedef void (*Observer)(const Port_Report& report, void* context);
  static void addObserver(Observer observer, void* context);
  static void removeObserver(Observer observer, void* context);
  // Delivers a finished report to every observer and every added manager.
  static void dispatch(const Port_Report& report);
};

// A message manager writing to attached outputs, with a switch per output and type.
class PORT_API Port_MsgStream : public Port_MsgMan {
 public:
  explicit Port_MsgStream(const char* name);
  ~Port_MsgStream() override;
  virtual void issueStatusV(const char* module, const char* unit, int line, const char* revision,
                            const char* fmt, va_list ap) __attribute__((format(printf, 6, 0)));
  virtual void issueWarningV(const char* module, const char* unit, int line, const char* revision,
                             const char* fmt, va_list ap) __attribute__((format(printf, 6, 0)));
  virtual void addStream(Port::Stream* stream);
  virtual void removeStream(Port::Stream* stream);
  virtual void enableMsgType(Port::Stream* stream, int type);
  virtual void disableMsgType(Port::Stream* stream, int type);

  void receive(const Port_Report& report) override;
  // Test view: whether the output is attached, whether a type reaches it, and
  // the attached outputs in the order they were added.
  bool isAttached(Port::Stream* stream) const;
  bool isMsgTypeEnabled(Port::Stream* stream, int type) const;
  std::vector<Port::Stream*> attachedStreams() const;

 private:
  struct Output {
    Port::Stream* stream;
    unsigned typeMask;
  };
  Output* find(Port::Stream* stream);
  const Output* find(Port::Stream* stream) const;
  void deliver(Port_MsgLevel level, const char* module, const char* unit, int line,
               const char* revision, const char* fmt, va_list ap)
      __attribute__((format(printf, 7, 0)));
  std::vector<Output> outputs_;
};

class PORT_API Port_Env {
 public:
  static const char* GetEnv(const char* name);
};

class PORT_API UT_MEMORY {
 public:
  // Resident memory of the process in bytes.
  static unsigned getMemoryUsage();
};

extern "C" {
PORT_API void* vzl_malloc(size_t size);
PORT_API void* vzl_calloc(size_t count, size_t size);
PORT_API void* vzl_realloc(void* block, size_t size);
PORT_API void vzl_free(void* block);
}

// The text a message output shows for a report: status text as is, other
// levels behind their level and module name ("WARNING:module - text").
PORT_API std::string Port_FormatReport(const Port_Report& report);
