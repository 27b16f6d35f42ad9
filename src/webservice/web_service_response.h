#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

/// The labels that requests carry; informational only.
enum class WebServiceName {
  None = 0,
  RegisterUser = 1,
  Login,
  Logout,
  LoginWithFacebookId,
  ForgotPassword,
  ResetPassword,
  ChangePassword,
  GetUserWithId,
  GetUserWithAccessToken,
  GetUserList,
  GetPasswordResetToken,
  CheckEmail,
  CheckFacebookId,
  CreateChallenge,
  GetChallengeWithCode,
  JoinChallenge,
  LeaveChallenge,
  GetChallengesOfUser,
  InviteToChallenge,
  UpdateUser,
  CreateExercise,
  GetExercisesOfUser,
  GetUserStats,
  GetActiveChallenges,
  GetCompletedChallenges,
  GetUsersOfChallenge,
  PostSinglePhoneModeScore,
  GetGlobalLeaderboard,
  UpdateChallengeTime,
  NotifyEndOfChallenge,
  GetFilteredLeaderboard,
  GetZentrial,
  GetPlankDays,
  GetNotifications,
  GetUserFilteredLeaderboardStats,
  DeleteAccount,
  GetPlankTestNewData,
  UpdatePlankTestNewData,
  GetAssetBundleVersion,
  PostHowtoPlayClicks,
  PostSquatClick,
  IsBootcampUser,
  UpdateWeight,
  UpdateBootcampValues,
  GetWeight,
  GetBootcampValues,
  GetCalendar,
  GetSummary,
  AddUserSettings,
  GetBootcampUrl,
};

enum class WebServiceResponseType { Success = 1, Failure = 2, TimeOut = 3 };

/// What a request's handler receives. A reply is usable when ResponseCode is 200 and ResponseType is
/// Success; only then is Response worth reading.
struct WebServiceResponseEventArgs {
  WebServiceName ServiceName = WebServiceName::None;
  WebServiceResponseType ResponseType = WebServiceResponseType::Failure;
  std::int64_t ResponseCode = 0;
  /// The body as text; absent when the request failed in transport or with an error status.
  std::optional<std::string> Response;
  std::string ErrorMessage;

  bool Usable() const { return ResponseCode == 200 && ResponseType == WebServiceResponseType::Success; }
  const std::string& Text() const {
    static const std::string kEmpty;
    return Response ? *Response : kEmpty;
  }
};

}  // namespace corvane
