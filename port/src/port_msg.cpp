// Reporting: report objects, dispatcher, console manager, observers, message stream.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <utility>

#include "duduzu_port/port.h"

namespace {

std::string vformat(const char* fmt, va_list ap) __attribute__((format(printf, 1, 0)));
std::string vformat(const char* fmt, va_list ap) {
  va_list copy;
  va_copy(copy, ap);
  char small[512];
  int n = vsnprintf(small, sizeof small, fmt, copy);
  va_end(copy);
  if (n < 0) return std::string();
  size_t size = static_cast<size_t>(n);
  if (size < sizeof small) return std::string(small, size);
  std::string text(size + 1, '\0');
  va_copy(copy, ap);
  vsnprintf(&text[0], text.size(), fmt, copy);
  va_end(copy);
  text.resize(size);
  return text;
}

// The manager in place when the process starts: every report to the console.
class ConsoleMan : public Port_MsgMan {
 public:
  void receive(const Port_Report& report) override {
    Port::File::getCout()->write(Port_FormatReport(report), report.level);
  }
};

struct DispatchState {
  ConsoleMan console;
  std::vector<Port_MsgMan*> managers{&console};
  Port_MsgMan* defaultMan = &console;  // see Port_MsgDispatcher in port.h
  std::vector<std::pair<Port_MsgDispatcher::Observer, void*>> observers;
  int lineWidth = 80;
};

DispatchState& state() {
  static DispatchState* s = new DispatchState;  // lives until process exit
  return *s;
}

Port_Report makeReport(Port_MsgLevel level, const char* module, const char* unit, int line,
                       const char* revision, const char* fmt, va_list ap)
    __attribute__((format(printf, 6, 0)));
Port_Report makeReport(Port_MsgLevel level, const char* module, const char* unit, int line,
                       const char* revision, const char* fmt, va_list ap) {
  return Port_Report{level, module ? module : "",     unit ? unit : "",
                     line,  revision ? revision : "", vformat(fmt, ap)};
}

// Managers and observers: each one at most once, in the order added.
template <class T>
void addOnce(std::vector<T>& list, const T& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void removeFrom(std::vector<T>& list, const T& item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void notifyObservers(const Port_Report& report) {
  for (const auto& o : state().observers) o.first(report, o.second);
}

}  // namespace

std::string Port_FormatReport(const Port_Report& report) {
  switch (report.level) {
    case Port_Status: return report.text;
    case Port_Warning: return "WARNING:" + report.module + " - " + report.text;
    case Port_Error: return "ERROR:" + report.module + " - " + report.text;
    case Port_Fatal: return "FATAL_ERROR:" + report.module + " - " + report.text;
  }
  return report.text;
}

// ---- report object ----

Port_MsgManData* Port_MsgManData::createObject(const char* module, const char* unit, int line,
                                               const char* revision) {
  static Port_MsgManData* object = new Port_MsgManData;  // one object, reused for every report
  object->module_ = module ? module : "";
  object->unit_ = unit ? unit : "";
  object->line_ = line;
  object->revision_ = revision ? revision : "";
  return object;
}

void Port_MsgManData::issue(Port_MsgLevel level, const char* fmt, va_list ap) {
  Port_MsgDispatcher::dispatch(
      makeReport(level, module_.c_str(), unit_.c_str(), line_, revision_.c_str(), fmt, ap));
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
  DispatchState& s = state();
  removeFrom(s.managers, man);
  // The manager that replaces the default was added just before it goes.
  if (man == s.defaultMan) s.defaultMan = s.managers.empty() ? nullptr : s.managers.back();
}
void Port_MsgDispatcher::addObserver(Observer observer, void* context) {
  if (observer) addOnce(state().observers, {observer, context});
}
void Port_MsgDispatcher::removeObserver(Observer observer, void* context) {
  removeFrom(state().observers, {observer, context});
}

void Port_MsgDispatcher::setMaxLineWidth(int width) { state().lineWidth = width; }
int Port_MsgDispatcher::getMaxLineWidth() { return state().lineWidth; }

void Port_MsgDispatcher::dispatch(const Port_Report& report) {
  notifyObservers(report);
  // A manager may remove itself while receiving: walk a copy.
  std::vector<Port_MsgMan*> managers = state().managers;
  for (Port_MsgMan* man : managers) man->receive(report);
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
  std::string text = Port_FormatReport(report);
  for (const Output& o : outputs_)
    if (o.typeMask >> report.level & 1u) o.stream->write(text, report.level);
}

void Port_MsgStream::deliver(Port_MsgLevel level, const char* module, const char* unit, int line,
                             const char* revision, const char* fmt, va_list ap) {
  Port_Report report = makeReport(level, module, unit, line, revision, fmt, ap);
  notifyObservers(report);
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
