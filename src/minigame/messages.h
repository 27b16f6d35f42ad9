/*
 * Gives the texts that a run shows short names of its own. Three titles are written out here; the
 * others are aliases into Corvane2ReWriteMessages, so their wording is changed there and not in
 * this header.
 */
#pragma once

#include "core/messages.h"

#include <string_view>

namespace corvane::messages {

// The run's own names for texts of the app's one table of messages.
inline constexpr std::string_view kErrorTitle = "ERROR";
inline constexpr std::string_view kMessageTitle = "MESSAGE";
inline constexpr std::string_view kSaveInLocalDB = Corvane2ReWriteMessages::SaveInLocalDB;
inline constexpr std::string_view kNetworkError = Corvane2ReWriteMessages::NetworkError;
inline constexpr std::string_view kExcerciseCreationFailed = Corvane2ReWriteMessages::ExcerciseCreationFailed;
inline constexpr std::string_view kStreakTitle = "Congrats!";
inline constexpr std::string_view kFiveDayStreakCompleted =
    Corvane2ReWriteMessages::FiveDayStreakCompletedMessage;
// The two numberings run in opposite directions: 30 is the table's first warning and 5 its fourth,
// so a new step has to be matched by hand.
inline constexpr std::string_view kWarning30 = Corvane2ReWriteMessages::WarningMessage_1;
inline constexpr std::string_view kWarning20 = Corvane2ReWriteMessages::WarningMessage_2;
inline constexpr std::string_view kWarning10 = Corvane2ReWriteMessages::WarningMessage_3;
inline constexpr std::string_view kWarning5 = Corvane2ReWriteMessages::WarningMessage_4;

}  // namespace corvane::messages
