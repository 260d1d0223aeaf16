#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SRVForcedAnswer.h"
#include "SRVRights.h"

namespace KOLVEX::SRV {

// How the server's own conversation runs the login and what follows it.
struct TLoginOptions {
  // Where a refusal (13) or a referral (25) comes instead of, or before,
  // the server's own answer.
  enum class EPoint { None, Hello, Request };

  bool fixedChallenge = false;  // the challenge is 00 01 ... 0F
  EPoint refuseAt = EPoint::None;
  std::string refuseReason;
  EPoint referAt = EPoint::None;
  std::string referHost;
  std::uint16_t referPort = 0;
  bool compression = false;  // 17 after 14
  unsigned echoCount = 0;    // echo round trips (18/21) once logged in
  std::uint16_t echoHandle = 0;  // frames for this handle go back unchanged; 0: none
  // The messages after a good login (10, 11, 20, 21, the user and group
  // lists) go before 14, or after it (and after the switch to compression).
  bool welcomeBeforeAuthenticated = true;
  // The connection access word of 10; 0x100: issues.
  std::uint32_t connectionAccess = 0x100;
  // Enumeration types whose fetches fail with this text (200, then 2).
  std::map<std::uint8_t, std::string> failFetch;
  // Every fetch of a file history answers this text beside its records
  // (200 before the end).
  std::optional<std::string> historyMessage;
  // Method calls answered with a chosen status or a closed connection.
  std::vector<TForcedAnswer> forcedAnswers;
  // --delay-answer: counted apart, so that a held call is not taken again
  // when it is carried out.
  std::vector<TForcedAnswer> delayedAnswers;
  // How long a custom action nobody listens for waits for its 22.
  unsigned customActionDelayMs = 2000;
  // Every login answer waits this long after its request came (a slow
  // server, for the client's background connect).
  unsigned loginDelayMs = 0;
  // Every change enumeration of a repository view begins with an entry of
  // number 0 (a test aid).
  bool placeholderChanges = false;
  // Every stream listing lists the stream folder of this name once more
  // inside itself and inside each folder it holds (a test aid); empty: none.
  std::string loopedStreamFolder;
};

// A user to add before serving; the password is the next line of stdin.
struct TUserToAdd {
  std::string name;
  std::vector<std::string> flags;
  std::uint32_t rights = CRights::kAll;  // unless --user-rights says otherwise
};

}  // namespace KOLVEX::SRV
