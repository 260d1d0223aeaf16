#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
};

// A user to add before serving; the password is the next line of stdin.
struct TUserToAdd {
  std::string name;
  std::vector<std::string> flags;
};

}  // namespace KOLVEX::SRV
