// Reporting: report objects, dispatcher, console manager, observers, message stream.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "duduzu_port/port.h"

namespace {

// A report's text, formatted once: in place when it fits, on the heap when not.
// The two formats of most main-output writes, a lone "%s" or "%d", are taken
// without the printf machinery (with printf's results).
class Formatted {
 public:
  Formatted(const char* fmt, va_list ap) __attribute__((format(printf, 2, 0))) {
    va_list copy;
    va_copy(copy, ap);
    if (fmt[0] == '%' && (fmt[1] == 's' || fmt[1] == 'd') && fmt[2] == '\0') {
      fmt[1] == 's' ? takeString(va_arg(copy, const char*)) : takeInt(va_arg(copy, int));
      va_end(copy);
      return;
    }
    int n = vsnprintf(small_, sizeof small_, fmt, copy);
    va_end(copy);
    length_ = n < 0 ? 0 : static_cast<size_t>(n);
    if (n < 0) small_[0] = '\0';
    if (length_ < sizeof small_) return;
    large_.resize(length_ + 1);
    va_copy(copy, ap);
    vsnprintf(&large_[0], large_.size(), fmt, copy);
    va_end(copy);
    text_ = large_.c_str();
  }
  Formatted(const Formatted&) = delete;
  Formatted& operator=(const Formatted&) = delete;
  const char* text() const { return text_; }
  size_t length() const { return length_; }

 private:
  void takeString(const char* s) {
    text_ = s ? s : "(null)";
    length_ = strlen(text_);
  }
  void takeInt(int v) {
    char* end = small_ + 16;
    char* p = end;
    *end = '\0';
    unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    do *--p = static_cast<char>('0' + u % 10);
    while (u /= 10);
    if (v < 0) *--p = '-';
    text_ = p;
    length_ = static_cast<size_t>(end - p);
  }
  char small_[512];
  const char* text_ = small_;
  size_t length_;
  std::string large_;
};

Port_Report makeReport(Port_MsgLevel level, const char* module, const char* unit, int line,
                       const char* revision, const Formatted& text) {
  return Port_Report{level,        module ? module : "",     unit ? unit : "",
                     line,         revision ? revision : "", text.text(),
                     text.length()};
}

// The manager in place when the process starts: every report to the console.
class ConsoleMan : public Port_MsgMan {
 public:
  void receive(const Port_Report& report) override { Port::File::getCout()->write(report); }
};

struct DispatchState {
  ConsoleMan console;
  std::vector<Port_MsgMan*> managers{&console};
  Port_MsgMan* defaultMan = &console;  // see Port_MsgDispatcher in port.h
  std::vector<std::pair<Port_MsgDispatcher::Observer, void*>> observers;
  int lineWidth = 80;
  int delivering = 0;  // reports being handed out (one may be made inside another)
  bool holes = false;  // an entry was removed while one was
};

// Built when this library is loaded and destroyed when it is unloaded, after
// everything that links it (see "Lifetime" in port.h).
DispatchState dispatchState;

DispatchState& state() { return dispatchState; }

// The one report object, reused for every report. It owns nothing and its
// destruction does nothing, so it serves from load to the very end.
Port_MsgManData reportObject;

// Managers and observers: each one at most once, in the order added.
template <class T>
void addOnce(std::vector<T>& list, const T& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void eraseAll(std::vector<T>& list, const T& item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// While a report is being handed out, the lists are walked by position, and a
// removed entry leaves an empty one in its place; the empty entries go when
// the outermost delivery ends.
template <class T>
void removeFrom(std::vector<T>& list, const T& item) {
  DispatchState& s = state();
  if (!s.delivering) return eraseAll(list, item);
  std::replace(list.begin(), list.end(), item, T{});
  s.holes = true;
}

// Hands a report to the entries of `list` there when it starts (`give` is
// called for each non-empty one); those added meanwhile wait for the next.
template <class T, class Give>
void handOut(DispatchState& s, std::vector<T>& list, Give give) {
  ++s.delivering;
  for (size_t i = 0, n = list.size(); i < n; ++i)
    if (list[i] != T{}) give(list[i]);
  if (--s.delivering == 0 && s.holes) {
    s.holes = false;
    eraseAll(s.managers, static_cast<Port_MsgMan*>(nullptr));
    eraseAll(s.observers, {});
  }
}

void notifyObservers(DispatchState& s, const Port_Report& report) {
  if (s.observers.empty()) return;
  handOut(s, s.observers, [&report](const std::pair<Port_MsgDispatcher::Observer, void*>& o) {
    o.first(report, o.second);
  });
}

}  // namespace

std::string Port_FormatReport(const Port_Report& report) {
  std::string text(report.text, report.length);
  switch (report.level) {
    case Port_Status: return text;
    case Port_Warning: return "WARNING:" + std::string(report.module) + " - " + text;
    case Port_Error: return "ERROR:" + std::string(report.module) + " - " + text;
    case Port_Fatal: return "FATAL_ERROR:" + std::string(report.module) + " - " + text;
  }
  return text;
}

// ---- report object ----

Port_MsgManData* Port_MsgManData::createObject(const char* module, const char* unit, int line,
                                               const char* revision) {
  reportObject.module_ = module ? module : "";
  reportObject.unit_ = unit ? unit : "";
  reportObject.line_ = line;
  reportObject.revision_ = revision ? revision : "";
  return &reportObject;
}

void Port_MsgManData::issue(Port_MsgLevel level, const char* fmt, va_list ap) {
  Formatted text(fmt, ap);
  Port_MsgDispatcher::dispatch(makeReport(level, module_, unit_, line_, revision_, text));
}

#define PORT_ISSUE(level) \
  va_list ap;             \
  va_start(ap, fmt);      \
  issue(level, fmt, ap);  \
  va_end(ap)

void Port_MsgManData::issueStatus(const char* fmt, ...) { PORT_ISSUE(Port_Status); }
void Port_MsgManData::issueWarning(const char* fmt, ...) { PORT_ISSUE(Port_Warning); }
void Port_MsgManData::issueError(const char* fmt, ...) { PORT_ISSUE(Port_Error); }
void Port_MsgManData::issueFatal(int, const char* fmt, ...) { PORT_ISSUE(Port_Fatal); }

// ---- dispatcher ----

Port_MsgMan* Port_MsgDispatcher::getDefaultMsgMan() { return state().defaultMan; }

void Port_MsgDispatcher::addMsgMan(Port_MsgMan* man) {
  if (!man) return;
  DispatchState& s = state();
  addOnce(s.managers, man);
  if (!s.defaultMan) s.defaultMan = man;
}

void Port_MsgDispatcher::removeMsgMan(Port_MsgMan* man) {
  if (!man) return;
  DispatchState& s = state();
  removeFrom(s.managers, man);
  if (man != s.defaultMan) return;
  // The manager that replaces the default was added just before it goes.
  auto last = std::find_if(s.managers.rbegin(), s.managers.rend(),
                           [](Port_MsgMan* m) { return m != nullptr; });
  s.defaultMan = last == s.managers.rend() ? nullptr : *last;
}

void Port_MsgDispatcher::addObserver(Observer observer, void* context) {
  if (observer) addOnce(state().observers, {observer, context});
}
void Port_MsgDispatcher::removeObserver(Observer observer, void* context) {
  if (observer) removeFrom(state().observers, {observer, context});
}

void Port_MsgDispatcher::setMaxLineWidth(int width) { state().lineWidth = width; }
int Port_MsgDispatcher::getMaxLineWidth() { return state().lineWidth; }

void Port_MsgDispatcher::dispatch(const Port_Report& report) {
  DispatchState& s = state();
  notifyObservers(s, report);
  handOut(s, s.managers, [&report](Port_MsgMan* man) { man->receive(report); });
}

// ---- message stream ----

Port_MsgStream::Port_MsgStream(const char*) {}
Port_MsgStream::~Port_MsgStream() { Port_MsgDispatcher::removeMsgMan(this); }

Port_MsgStream::Output* Port_MsgStream::find(Port::Stream* stream) {
  for (Output& o : outputs_)
    if (o.stream == stream) return &o;
  return nullptr;
}

const Port_MsgStream::Output* Port_MsgStream::find(Port::Stream* stream) const {
  return const_cast<Port_MsgStream*>(this)->find(stream);
}

void Port_MsgStream::addStream(Port::Stream* stream) {
  if (stream && !find(stream)) outputs_.push_back(Output{stream, 0x1FFu});
}

void Port_MsgStream::removeStream(Port::Stream* stream) {
  outputs_.erase(std::remove_if(outputs_.begin(), outputs_.end(),
                                [stream](const Output& o) { return o.stream == stream; }),
                 outputs_.end());
}

void Port_MsgStream::enableMsgType(Port::Stream* stream, int type) {
  Output* o = find(stream);
  if (o && type >= 0 && type <= 8) o->typeMask |= 1u << type;
}

void Port_MsgStream::disableMsgType(Port::Stream* stream, int type) {
  Output* o = find(stream);
  if (o && type >= 0 && type <= 8) o->typeMask &= ~(1u << type);
}

bool Port_MsgStream::isAttached(Port::Stream* stream) const { return find(stream) != nullptr; }

bool Port_MsgStream::isMsgTypeEnabled(Port::Stream* stream, int type) const {
  const Output* o = find(stream);
  return o && type >= 0 && type <= 8 && (o->typeMask >> type & 1u);
}

std::vector<Port::Stream*> Port_MsgStream::attachedStreams() const {
  std::vector<Port::Stream*> streams;
  for (const Output& o : outputs_) streams.push_back(o.stream);
  return streams;
}

void Port_MsgStream::receive(const Port_Report& report) {
  for (const Output& o : outputs_)
    if (o.typeMask >> report.level & 1u) o.stream->write(report);
}

void Port_MsgStream::deliver(Port_MsgLevel level, const char* module, const char* unit, int line,
                             const char* revision, const char* fmt, va_list ap) {
  Formatted text(fmt, ap);
  Port_Report report = makeReport(level, module, unit, line, revision, text);
  notifyObservers(state(), report);
  receive(report);
}

void Port_MsgStream::issueStatusV(const char* module, const char* unit, int line,
                                  const char* revision, const char* fmt, va_list ap) {
  deliver(Port_Status, module, unit, line, revision, fmt, ap);
}

void Port_MsgStream::issueWarningV(const char* module, const char* unit, int line,
                                   const char* revision, const char* fmt, va_list ap) {
  deliver(Port_Warning, module, unit, line, revision, fmt, ap);
}
