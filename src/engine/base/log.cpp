/*
 * Passes each log line to one replaceable sink, which writes to standard error until SetLogSink
 * swaps it.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <utility>

namespace corvane {
namespace {

void WriteToStandardError(LogLevel level, std::string_view line) {
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  // A string_view need not end in a zero byte, so its length is given as the precision.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

// Built on first use, so logging also works while other files' statics are being initialised.
LogSink& Sink() {
  static LogSink sink = WriteToStandardError;
  return sink;
}

}  // namespace

LogSink SetLogSink(LogSink sink) { return std::exchange(Sink(), std::move(sink)); }

void WriteLog(LogLevel level, std::string_view line) { Sink()(level, line); }

}  // namespace corvane
