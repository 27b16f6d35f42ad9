/*
 * Formats a message with fmt and hands the finished line, with its level, to the current sink
 * through WriteLog, on the calling thread.
 */
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace corvane {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

/// Replaces where log lines go (standard error at first) and returns the previous sink.
LogSink SetLogSink(LogSink sink);

void WriteLog(LogLevel level, std::string_view line);

template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
  // The formatted string is a temporary that lives until WriteLog returns, so a sink that keeps
  // lines must copy them.
  WriteLog(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace corvane
