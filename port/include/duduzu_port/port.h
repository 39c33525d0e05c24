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
// The console is two C streams: status reports go to standard output, and
// warnings, errors and fatal reports to standard error, so that a tool's results
// can be piped while its complaints stay on the terminal. A file opened with
// Port::File::open receives every level.
//
// Buffering. Every output keeps its text in its own C stream's buffer, as stdio
// does (standard output is line-buffered at a terminal, fully buffered
// elsewhere; the files opened here are fully buffered): a status report is
// written into the buffer, which reaches the file when it fills, at
// Port::File::flush or flushAll, at Port::File::close, at a tool's
// fflush(NULL), or at process exit. A warning, error or fatal report is flushed
// at once on every output it reaches, and on the console standard output is
// flushed before anything is written to standard error, so that the two keep
// their order when both lead to the same file or terminal. A write error that
// shows only when a buffer is flushed is reported like any other (below); what
// the C library finds when it flushes its streams at process exit can no
// longer be reported.
//
// The console writes only through the descriptors that were standard output
// and standard error when the process started: the port records at load which
// of descriptors 1 and 2 were open. A side of the console whose descriptor was
// closed then writes nothing, ever (a file opened later on that descriptor is
// not the console); its first write fails as on a closed descriptor and is
// reported as below, with "Bad file descriptor".
//
// Failed outputs. Every write, flush and close of an output is checked: a write
// by the error flag its C stream keeps, since a write into the buffer can hide
// the failure of the flush it started. When
// one fails, the output (each side of the console on its own) is marked failed
// and writes nothing more, then ONE error report is dispatched for it through
// Port_MsgDispatcher::dispatch, with the module "DuduzuPort", the unit
// "port/stream", the revision "$Revision: 1.1 $" and the text
//   "cannot write to %s: %s\n"  a write or flush failed;
//   "cannot close %s: %s\n"     Port::File::close failed on an output that had
//                               not failed before;
// where the first %s is the output's name (the path given to Port::File::open,
// or "standard output" / "standard error" for the sides of the console) and the
// second strerror of the cause. Later failures of the same output report
// nothing, so a report that comes back to the failed output cannot recurse.
// A write cut short by a signal (EINTR) is no failure of the output: the rest
// of that text is dropped, the output stays in use, and the program that
// caught the signal answers for the cut (a blocked write must stay
// interruptible).
// The report reaches the observers and every manager (a tool that counts
// errors counts it); when no output wrote it (the failed one was the only
// output, as during a redirection to a full disk), the port writes it to
// standard error itself, unless that side of the console has failed as well.
// A failure of standard output is thus shown on standard error.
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
// A failed write, flush or close is reported once per output (see the top of
// this header).
class PORT_API Stream {
 public:
  // An output receiving every level on `fp`, called `name` in its failure report.
  Stream(FILE* fp, std::string name);
  // A two-sided output: status on `fp`, every other level on `errors`, each
  // side called by its name in its failure report. A null side writes
  // nothing: its first write fails with EBADF.
  Stream(FILE* fp, std::string name, FILE* errors, std::string errorsName);
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  // Writes the report as this output shows it (Port_FormatReport) into its
  // side's buffer, unless that side has failed; a report other than a status
  // is flushed at once, on a two-sided output after the status side.
  void write(const Port_Report& report);
  // Sends on what both sides hold; false when a side has failed, now or before.
  bool flush();
  // The C stream of every level (of status for a two-sided output).
  FILE* handle() const { return out_.fp; }

 private:
  friend class File;
  struct Side {
    FILE* fp;
    std::string name;
    bool failed;
  };
  // The one path of a failed write, flush or close (`action`: "write to" or
  // "close"; `error`: an errno value): unless the side had failed before, marks
  // it failed, then reports it.
  void fail(Side& side, const char* action, int error);
  // Writes the report's shown text into `side`'s buffer, flushing all but a status.
  void put(Side& side, const Port_Report& report);
  // Flushes `side`; false when it has failed.
  bool flushSide(Side& side);
  // Takes the outcome of a write or flush on `side`: true when it went
  // through, false after the side has failed.
  bool settle(Side& side, bool ok);
  Side out_, errors_;
  bool twoSided_;
};

class PORT_API File {
 public:
  // Access 2 creates or truncates the file, 6 appends to it; null on failure.
  // The stream is named `path` in its failure report.
  static Stream* open(const char* path, int access, bool binary);
  // Flushes, closes and frees a stream that open returned; a failed flush or
  // close is reported (see above) unless the stream had failed before. The
  // console is only flushed. False when the stream has failed.
  static bool close(Stream* stream);
  // The console: standard output for status, standard error for the other
  // levels, each only when it was open at process start (see above).
  static Stream* getCout();
  // Sends on what `stream` holds (null: nothing to do); false when it has failed.
  static bool flush(Stream* stream);
  // Flushes the console and then every stream opened by open and not yet
  // closed; false when one of them has failed.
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
// text once and hands it on without allocating when it has at most 511 bytes.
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
  const char* module_ = "";
  const char* unit_ = "";
  const char* revision_ = "";
  int line_ = 0;
};

// The dispatcher hands each report to its managers in the order they were
// added (each manager at most once).
//
// The default manager is, at process start, the port's console manager (every
// report to the console, the only manager then). A manager put in its place
// the usual way, added first and the default removed after, becomes the
// default: removing the default hands the role to the most recently added
// manager left (none when none is left; the next manager added then takes it).
// Adding a manager never changes the default. So a message stream installed
// in place of the console manager is the default while it is installed, and
// once the console manager is added back and the stream removed, the console
// manager is the default again wherever it now sits among a tool's own
// managers: the next replacement removes it, never a tool's manager.
class PORT_API Port_MsgDispatcher {
 public:
  // The default manager (see above), or null when no manager is left.
  static Port_MsgMan* getDefaultMsgMan();
  // Adds a manager behind the others (null or one already added: no effect).
  static void addMsgMan(Port_MsgMan* man);
  // Removes a manager (one not added: no effect).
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
