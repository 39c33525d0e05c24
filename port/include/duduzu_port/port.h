/// \file
/// Portability services: the small stand-in for the tool chain's support
/// library. It provides reporting (report objects, the dispatcher, message
/// managers and the message stream), file streams, environment lookup, memory
/// statistics, a string class, the `vzl_*` allocator and the per-unit
/// initialiser classes. Link the CMake target `duduzu::duduzu_port` (which
/// `duduzu::duduzu` brings along) or use `pkg-config duduzu`.
///
/// \section port_levels Message types
/// Each report level is carried as one message type: 0 fatal, 1 warning,
/// 2 status, 4 error. Types 3, 5, 6, 7 and 8 are accepted by the per-output
/// switches but no level of this stand-in produces them.
///
/// \section port_console The console
/// The console is two C streams: status reports go to standard output, and
/// warnings, errors and fatal reports to standard error, so that a tool's
/// results can be piped while its complaints stay on the terminal. A file
/// opened with Port::File::open receives every level.
///
/// The console writes only through the descriptors that were standard output
/// and standard error when the process started: the port records at load which
/// of descriptors 1 and 2 were open. A side of the console whose descriptor was
/// closed then writes nothing, ever (a file opened later on that descriptor is
/// not the console); its first write fails as on a closed descriptor and is
/// reported as below, with "Bad file descriptor".
///
/// \section port_buffering Buffering
/// Every output keeps its text in its own C stream's buffer, as stdio does
/// (standard output is line-buffered at a terminal, fully buffered elsewhere;
/// the files opened here are fully buffered): a status report is written into
/// the buffer, which reaches the file when it fills, at Port::File::flush or
/// Port::File::flushAll, at Port::File::close, at a tool's `fflush(NULL)`, or
/// at process exit. A warning, error or fatal report is flushed at once on
/// every output it reaches, and on the console standard output is flushed
/// before anything is written to standard error, so that the two keep their
/// order when both lead to the same file or terminal. A write error that shows
/// only when a buffer is flushed is reported like any other (below); what the
/// C library finds when it flushes its streams at process exit can no longer
/// be reported.
///
/// \section port_failures Failed outputs
/// Every write, flush and close of an output is checked: a write by the error
/// flag its C stream keeps, since a write into the buffer can hide the failure
/// of the flush it started. When one fails, the output (each side of the
/// console on its own) is marked failed and writes nothing more, then ONE
/// error report is dispatched for it through Port_MsgDispatcher::dispatch,
/// with the module "DuduzuPort", the unit "port/stream", the revision
/// "$Revision: 1.1 $" and the text
/// - "cannot write to %s: %s\n" when a write or flush failed;
/// - "cannot close %s: %s\n" when Port::File::close failed on an output that
///   had not failed before;
///
/// where the first %%s is the output's name (the path given to
/// Port::File::open, or "standard output" / "standard error" for the sides of
/// the console) and the second the `strerror` text of the cause. Later failures
/// of the same output report nothing, so a report that comes back to the
/// failed output cannot recurse. A write cut short by a signal (EINTR) is no
/// failure of the output: the rest of that text is dropped, the output stays
/// in use, and the program that caught the signal answers for the cut (a
/// blocked write must stay interruptible).
///
/// The report reaches the observers and every manager (a tool that counts
/// errors counts it); when no output wrote it (the failed one was the only
/// output, as during a redirection to a full disk), the port writes it to
/// standard error itself, unless that side of the console has failed as well.
/// A failure of standard output is thus shown on standard error.
///
/// \section port_lifetime Lifetime of the process-wide objects
/// The port keeps four objects for the whole process: the dispatcher's state
/// (its managers, its observers and the console manager, which is the default
/// manager at start), the console (Port::File::getCout), the list of the
/// streams that Port::File::open returned and that are still open, and the
/// report object of Port_MsgManData::createObject. Each is a plain static
/// object of this library: built when the library is loaded, before any
/// library or program that links it starts its own initialisation, and
/// destroyed when the library is unloaded. At process exit, static objects and
/// `atexit` functions go in the reverse order of their making and
/// registration, so the port's objects go after the static objects and exit
/// functions of the tool and of every library that links the port (a library
/// loaded with `dlopen` is unloaded before the port too). Hence:
/// - reports, the console and Port_MsgDispatcher::addMsgMan and removeMsgMan
///   work in a tool's static destructors and exit functions, and in those of
///   any library that links the port, whether it was loaded at start or
///   later with `dlopen` (a static Port_MsgStream removes itself from the
///   dispatcher when it is destroyed, safely);
/// - the port leaves nothing allocated at exit: after a tool's end of session
///   (the release functions and UnsetQelMsgMan, in the order the guide gives),
///   a leak checker such as `valgrind --leak-check=full --show-leak-kinds=all`
///   finds no block of the port or of the library, also after several
///   sessions in one process;
/// - what a tool made and did not give back is the tool's to release: a
///   manager it added (the port only keeps its address), a stream from
///   Port::File::open that it never closed (the object stays allocated; the C
///   library still flushes its C stream at exit).
///
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

/// Marks a function, variable or class as exported from the Portability
/// library; every other name of it stays internal.
#define PORT_API __attribute__((visibility("default")))

/// The report levels, each carried as its message type (\ref port_levels).
enum Port_MsgLevel {
  Port_Fatal = 0,    ///< An internal inconsistency ("Data corruption (...) - ...").
  Port_Warning = 1,  ///< The operation goes on with a substitute.
  Port_Status = 2,   ///< Information, and all main output.
  Port_Error = 4     ///< A requested operation failed.
};

/// One report as seen by a message manager or an observer: its origin and its
/// fully formatted text. The strings belong to the port and stay valid only
/// during the call that hands the report over; a receiver that keeps a report
/// copies what it needs (PortTest::Capture does).
struct Port_Report {
  Port_MsgLevel level;   ///< The level.
  const char* module;    ///< The module name ("DuduzuRorez" for the library's reports).
  const char* unit;      ///< The reporting unit (source path).
  int line;              ///< The source line.
  const char* revision;  ///< The revision text.
  const char* text;      ///< The formatted text, NUL-terminated, without prefix.
  size_t length;         ///< The length of #text.
};

/// The Portability layer's file streams and string class.
namespace Port {

/// An output that a message stream writes to: the console or an opened file.
/// A failed write, flush or close is reported once per output
/// (\ref port_failures).
class PORT_API Stream {
 public:
  /// An output receiving every level on one C stream.
  /// \param fp the C stream; null writes nothing (its first write fails with EBADF).
  /// \param name the output's name in its failure report.
  Stream(FILE* fp, std::string name);
  /// A two-sided output: status on `fp`, every other level on `errors`. A
  /// null side writes nothing: its first write fails with EBADF.
  /// \param fp the C stream of status reports.
  /// \param name that side's name in its failure report.
  /// \param errors the C stream of the other levels.
  /// \param errorsName that side's name in its failure report.
  Stream(FILE* fp, std::string name, FILE* errors, std::string errorsName);
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  /// Writes the report as this output shows it (Port_FormatReport) into its
  /// side's buffer, unless that side has failed; a report other than a status
  /// is flushed at once, on a two-sided output after the status side. The
  /// console writes nothing while it is quiet (Port::File::setConsoleQuiet).
  /// \param report the report.
  void write(const Port_Report& report);
  /// Sends on what both sides hold.
  /// \return false when a side has failed, now or before.
  bool flush();
  /// The C stream of every level (of status for a two-sided output).
  /// \return the C stream, owned by the output.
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

/// Opening, flushing and closing outputs, and the console.
class PORT_API File {
 public:
  /// Opens a file as an output receiving every level, fully buffered.
  /// \param path the file; null gives null. Also the output's name in its
  ///   failure report.
  /// \param access 2 creates or truncates the file, 6 appends to it.
  /// \param binary whether to open it in binary mode (no difference here).
  /// \return the output, owned by the caller until Port::File::close; null
  ///   when the file cannot be opened.
  static Stream* open(const char* path, int access, bool binary);
  /// Flushes, closes and frees an output that open returned; the console is
  /// only flushed. A failed flush or close is reported (\ref port_failures)
  /// unless the output had failed before.
  /// \param stream the output; null does nothing.
  /// \return false when the output has failed, now or before.
  static bool close(Stream* stream);
  /// The console: standard output for status, standard error for the other
  /// levels, each only when it was open at process start (\ref port_console).
  /// \return the same object at every call, for the life of the process.
  static Stream* getCout();
  /// Sends on what an output holds.
  /// \param stream the output; null does nothing.
  /// \return false when it has failed, now or before.
  static bool flush(Stream* stream);
  /// Flushes the console, then every output that open returned and that is
  /// not closed yet.
  /// \return false when one of them has failed.
  static bool flushAll();
  /// Makes the console quiet, or lets it write again: while it is quiet it
  /// drops every report it is given (both sides; the port's own failure
  /// reports included), fails at nothing and keeps what it held before. The
  /// reports themselves are made and reach the observers and every manager
  /// as usual. Meant for tests: PortTest::QuietConsole is the scoped form.
  /// \param quiet true to silence it, false to let it write.
  /// \return the setting before the call, to put back later.
  static bool setConsoleQuiet(bool quiet);
};

/// The string class of user-object names: a value, equal to another when
/// length and bytes are equal.
/// \tparam C the character type.
template <class C>
class StringBase {
 public:
  /// The empty string.
  StringBase() = default;
  /// A copy of a C string.
  /// \param s the text; null gives the empty string.
  StringBase(const C* s) : s_(s ? s : "") {}
  /// The text.
  /// \return a pointer valid while the object is neither changed nor destroyed.
  const C* c_str() const { return s_.c_str(); }
  /// The length.
  /// \return the number of characters.
  size_t length() const { return s_.size(); }
  /// Equality.
  /// \param o the other string.
  /// \return true when length and bytes are equal.
  bool operator==(const StringBase& o) const { return s_ == o.s_; }
  /// Inequality.
  /// \param o the other string.
  /// \return true when length or bytes differ.
  bool operator!=(const StringBase& o) const { return s_ != o.s_; }

 private:
  std::basic_string<C> s_;
};

/// Initialiser of the file services: one static object per source unit of
/// the library. The stand-in has nothing to set up.
class PORT_API FileInit {
 public:
  /// Does nothing.
  FileInit();
  /// Does nothing.
  ~FileInit();
};
/// Initialiser of the path lists: one static object per source unit. The
/// stand-in has nothing to set up.
class PORT_API PathListInit {
 public:
  /// Does nothing.
  PathListInit();
  /// Does nothing.
  ~PathListInit();
};

}  // namespace Port

/// Initialiser of the instance tables: one static object per source unit.
/// The stand-in has nothing to set up.
class PORT_API InstanceTableInit {
 public:
  /// Does nothing.
  InstanceTableInit();
  /// Does nothing.
  ~InstanceTableInit();
};
/// Initialiser of the factories: one static object per source unit. The
/// stand-in has nothing to set up.
class PORT_API FactoryInit {
 public:
  /// Does nothing.
  FactoryInit();
  /// Does nothing.
  ~FactoryInit();
};
/// Initialiser of the message managers: one static object per source unit.
/// The stand-in has nothing to set up: the reporting objects are built when
/// the library is loaded (\ref port_lifetime).
class PORT_API Port_MsgManInit {
 public:
  /// Does nothing.
  Port_MsgManInit();
  /// Does nothing.
  ~Port_MsgManInit();
};

/// A receiver of reports. The dispatcher hands every report to each added
/// manager; a tool derives its own (to count errors, say) and adds it with
/// Port_MsgDispatcher::addMsgMan.
class PORT_API Port_MsgMan {
 public:
  /// Destroys the manager; remove it from the dispatcher before.
  virtual ~Port_MsgMan() = default;
  /// Takes one report.
  /// \param report the report, valid during the call only.
  virtual void receive(const Port_Report& report) = 0;
};

/// The report object: made by createObject, then exactly one issue call.
/// There is one such object, owned by the port and reused for every report:
/// nobody keeps or frees it. It keeps the four texts by pointer until the
/// issue call, so they must live until then (report origins are string
/// literals). Each issue call formats its text once and hands it to
/// Port_MsgDispatcher::dispatch, without allocating when it has at most 511
/// bytes.
///
///     Port_MsgManData::createObject("MyTool", "mytool.cpp", __LINE__, "1")
///         ->issueError("bad parameters for '%s'\n", command);
class PORT_API Port_MsgManData {
 public:
  /// The report object, set to a report's origin.
  /// \param module the module name; null counts as "".
  /// \param unit the reporting unit (source path); null counts as "".
  /// \param line the source line.
  /// \param revision the revision text; null counts as "".
  /// \return the object, owned by the port.
  static Port_MsgManData* createObject(const char* module, const char* unit, int line,
                                       const char* revision);
  /// Issues a status report.
  /// \param fmt printf format, checked by the compiler.
  /// \param ... its arguments.
  void issueStatus(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  /// Issues a warning.
  /// \param fmt printf format, checked by the compiler.
  /// \param ... its arguments.
  void issueWarning(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  /// Issues an error report.
  /// \param fmt printf format, checked by the compiler.
  /// \param ... its arguments.
  void issueError(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  /// Issues a fatal report; it stops nothing, the caller goes on.
  /// \param severity ignored (callers pass 1).
  /// \param fmt printf format, checked by the compiler.
  /// \param ... its arguments.
  void issueFatal(int severity, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

 private:
  void issue(Port_MsgLevel level, const char* fmt, va_list ap)
      __attribute__((format(printf, 3, 0)));
  const char* module_ = "";
  const char* unit_ = "";
  const char* revision_ = "";
  int line_ = 0;
};

/// The dispatcher hands each report to its managers in the order they were
/// added (each manager at most once).
///
/// The default manager is, at process start, the port's console manager
/// (every report to the console, the only manager then). A manager put in its
/// place the usual way, added first and the default removed after, becomes
/// the default: removing the default hands the role to the most recently
/// added manager left (none when none is left; the next manager added then
/// takes it). Adding a manager never changes the default. So a message stream
/// installed in place of the console manager is the default while it is
/// installed, and once the console manager is added back and the stream
/// removed, the console manager is the default again wherever it now sits
/// among a tool's own managers: the next replacement removes it, never a
/// tool's manager.
///
/// Managers and observers may be added and removed while a report is being
/// handed out (by a manager, say): one removed then gets nothing more, one
/// added then waits for the next report.
class PORT_API Port_MsgDispatcher {
 public:
  /// The default manager (see above).
  /// \return the manager, or null when no manager is left.
  static Port_MsgMan* getDefaultMsgMan();
  /// Adds a manager behind the others; the dispatcher keeps only its address.
  /// \param man the manager; null or one already added: no effect.
  static void addMsgMan(Port_MsgMan* man);
  /// Removes a manager.
  /// \param man the manager; one not added: no effect.
  static void removeMsgMan(Port_MsgMan* man);
  /// Sets the line width of later output (kept; the stand-in's outputs do
  /// not wrap).
  /// \param width the width; 80 at start.
  static void setMaxLineWidth(int width);
  /// The line width last set.
  /// \return the width.
  static int getMaxLineWidth();
  /// An observer is a function called with every report, and the context it
  /// was added with, before any manager receives the report, whichever route
  /// it takes: through the dispatcher or straight from a message stream's
  /// issue calls. Observers are not managers and never the default one.
  typedef void (*Observer)(const Port_Report& report, void* context);
  /// Adds an observer; the caller removes it before the context goes away.
  /// \param observer the function; null: no effect.
  /// \param context passed to every call; the same (function, context) twice:
  ///   no effect.
  static void addObserver(Observer observer, void* context);
  /// Removes an observer added with the same context.
  /// \param observer the function.
  /// \param context its context.
  static void removeObserver(Observer observer, void* context);
  /// Delivers a finished report to every observer, then every added manager.
  /// \param report the report.
  static void dispatch(const Port_Report& report);
};

/// A message manager writing to attached outputs, with a switch per output
/// and message type (0 to 8).
class PORT_API Port_MsgStream : public Port_MsgMan {
 public:
  /// A stream with no output attached.
  /// \param name ignored (callers pass null).
  explicit Port_MsgStream(const char* name);
  /// Removes the stream from the dispatcher (when added) and destroys it;
  /// its outputs are left as they are.
  ~Port_MsgStream() override;
  /// Issues a status report through this stream alone, not through the
  /// dispatcher: the dispatcher's observers get it, then this stream's outputs.
  /// \param module the module name.
  /// \param unit the reporting unit.
  /// \param line the source line.
  /// \param revision the revision text.
  /// \param fmt printf format.
  /// \param ap its arguments.
  virtual void issueStatusV(const char* module, const char* unit, int line, const char* revision,
                            const char* fmt, va_list ap) __attribute__((format(printf, 6, 0)));
  /// Issues a warning through this stream alone, as issueStatusV does.
  /// \param module the module name.
  /// \param unit the reporting unit.
  /// \param line the source line.
  /// \param revision the revision text.
  /// \param fmt printf format.
  /// \param ap its arguments.
  virtual void issueWarningV(const char* module, const char* unit, int line, const char* revision,
                             const char* fmt, va_list ap) __attribute__((format(printf, 6, 0)));
  /// Attaches an output with every type on; the stream keeps only its address.
  /// \param stream the output; null or one already attached: no effect.
  virtual void addStream(Port::Stream* stream);
  /// Detaches an output (one not attached: no effect); it is not closed.
  /// \param stream the output.
  virtual void removeStream(Port::Stream* stream);
  /// Lets a message type reach an attached output.
  /// \param stream the output; one not attached: no effect.
  /// \param type the type, 0 to 8; another: no effect.
  virtual void enableMsgType(Port::Stream* stream, int type);
  /// Keeps a message type off an attached output.
  /// \param stream the output; one not attached: no effect.
  /// \param type the type, 0 to 8; another: no effect.
  virtual void disableMsgType(Port::Stream* stream, int type);

  /// Writes the report to every attached output whose switch for its level
  /// is on.
  /// \param report the report.
  void receive(const Port_Report& report) override;
  /// Whether an output is attached (a view for tests).
  /// \param stream the output.
  /// \return true when attached.
  bool isAttached(Port::Stream* stream) const;
  /// Whether a type reaches an output (a view for tests).
  /// \param stream the output.
  /// \param type the type.
  /// \return true when the output is attached and the type, 0 to 8, is on.
  bool isMsgTypeEnabled(Port::Stream* stream, int type) const;
  /// The attached outputs in the order they were attached (a view for tests).
  /// \return the outputs.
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

/// Environment lookup.
class PORT_API Port_Env {
 public:
  /// The value of an environment variable.
  /// \param name the variable; null gives null.
  /// \return the value, owned by the C library, or null when unset.
  static const char* GetEnv(const char* name);
};

/// Memory statistics.
class PORT_API UT_MEMORY {
 public:
  /// The resident memory of the process.
  /// \return bytes; 0 when it cannot be read.
  static unsigned getMemoryUsage();
};

extern "C" {
/// The allocator of the library's blocks: `malloc`. A test program linking
/// the test library gets its replacement (duduzu_port/port_testing.h).
/// \param size the size in bytes.
/// \return the block (`vzl_free`), or null.
PORT_API void* vzl_malloc(size_t size);
/// `calloc`: a zero-filled block.
/// \param count the number of items.
/// \param size the size of one item.
/// \return the block (`vzl_free`), or null.
PORT_API void* vzl_calloc(size_t count, size_t size);
/// `realloc`.
/// \param block the block, or null for a new one.
/// \param size the new size.
/// \return the block, perhaps moved (`vzl_free`), or null with `block` left as it was.
PORT_API void* vzl_realloc(void* block, size_t size);
/// `free`: gives a block of this allocator back.
/// \param block the block; null does nothing.
PORT_API void vzl_free(void* block);
}

/// The text a message output shows for a report: status text as is, other
/// levels behind their level and module name ("WARNING:module - text").
/// \param report the report.
/// \return the text.
PORT_API std::string Port_FormatReport(const Port_Report& report);
