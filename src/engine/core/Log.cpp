/*
 * Sends log lines to a replaceable sink, or to stderr when none is set, and decides whether this
 * counts as a development build. One mutex guards both the sink and the writing, so lines from
 * different threads do not mix. LogCapture swaps itself in as the sink and puts the previous one
 * back when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

namespace eng {
namespace {

// Lines may come from the backend client's worker thread too. Recursive: a sink may log.
std::recursive_mutex& SinkMutex() {
  static auto* mutex = new std::recursive_mutex;
  return *mutex;
}

// Never destroyed, so destructors that run at exit can still log.
Log::Sink& CurrentSink() {
  static auto* sink = new Log::Sink;
  return *sink;
}

// Empty means no override, which differs from an override of false.
std::optional<bool>& DevelopmentOverride() {
  static std::optional<bool> value;
  return value;
}

bool DevelopmentDefault() {
  // A non-empty variable beats the compiled-in setting, and anything but "0" turns it on, even
  // "false".
  if (const char* env = std::getenv("TOMOKAZE_DEVELOPMENT_BUILD"); env && *env) {
    return std::string_view(env) != "0";
  }
#ifdef TOMOKAZE_DEVELOPMENT_BUILD
  return TOMOKAZE_DEVELOPMENT_BUILD != 0;
#else
  return false;
#endif
}

void Write(Log::Level level, std::string_view message) {
  std::lock_guard lock(SinkMutex());
  // The sink runs with the lock held, so a slow one holds up other logging threads.
  if (const Log::Sink& sink = CurrentSink()) {
    sink(level, message);
    return;
  }
  const std::string_view name = Log::LevelName(level);
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(message.size()), message.data());
}

}  // namespace

void Log::Info(std::string_view message) { Write(Level::Info, message); }
void Log::Warning(std::string_view message) { Write(Level::Warning, message); }
void Log::Error(std::string_view message) { Write(Level::Error, message); }

// An empty sink brings back stderr output. The old sink is returned so the caller can restore it.
Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

bool Log::IsDevelopmentBuild() {
  // The environment is read once, on the first call; the override is looked at every time.
  static const bool byDefault = DevelopmentDefault();
  return DevelopmentOverride().value_or(byDefault);
}

void Log::SetDevelopmentBuild(bool on) { DevelopmentOverride() = on; }

std::string_view Log::LevelName(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "?";
}

// The sink holds this object's address, so captures that overlap must end in reverse order.
// Captured lines are not passed on to the previous sink.
LogCapture::LogCapture()
    : previous_(Log::SetSink([this](Log::Level level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(Log::Level level, std::string_view part) const {
  for (const Line& line : lines_)
    if (line.level == level && line.text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace eng
