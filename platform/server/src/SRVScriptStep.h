#pragma once

#include <cstdint>
#include <vector>

#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV {

// One parsed line of a scripted conversation (SRVScript.h): what the player
// does at that step, with the values only its kind uses.
struct TScriptStep {
  enum class EKind { Send, SendHex, SendDetails, WaitFor, Sleep, Close, ExpectEof };

  EKind kind = EKind::Close;
  int line = 0;
  WIRE::CMessage message;           // Send
  std::vector<std::uint8_t> bytes;  // SendHex
  std::uint16_t code = 0;           // WaitFor
  unsigned milliseconds = 0;        // WaitFor, ExpectEof: time-out; Sleep: duration
};

}  // namespace KOLVEX::SRV
