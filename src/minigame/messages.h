#pragma once

#include <string_view>

namespace corvane::messages {

inline constexpr std::string_view kErrorTitle = "ERROR";
inline constexpr std::string_view kMessageTitle = "MESSAGE";
inline constexpr std::string_view kSaveInLocalDB =
    "Unable to connect to the Internet. Your game scores will be saved and uploaded the next time you have "
    "internet connectivity.";
inline constexpr std::string_view kNetworkError =
    "Unable to connect to the server as a network error has occurred. Please try again later.";
inline constexpr std::string_view kExcerciseCreationFailed =
    "An error occurred during the exercise creation. Please try again later.";
inline constexpr std::string_view kStreakTitle = "Congrats!";
inline constexpr std::string_view kFiveDayStreakCompleted = "You just reached a 5 days streak! Keep it up!";
inline constexpr std::string_view kWarning30 = "YOU HAVE ONLY 30 SECONDS LEFT.";
inline constexpr std::string_view kWarning20 = "YOU HAVE ONLY 20 SECONDS LEFT.";
inline constexpr std::string_view kWarning10 = "YOU HAVE ONLY 10 SECONDS LEFT.";
inline constexpr std::string_view kWarning5 = "YOU HAVE ONLY 5 SECONDS LEFT.";

}  // namespace corvane::messages
