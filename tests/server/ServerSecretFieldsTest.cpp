// The frame log's mask: which bytes of which frames never reach the log,
// for whole frames, frames that end early and frames that do not hold what
// their message should.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SRVSecretFields.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV {
namespace {

using TBytes = std::vector<std::uint8_t>;
using EWay = CSecretFields::EWay;

// Builds a whole frame: 2 length bytes, 12 header bytes, then the values, so the first value is at
// offset 14.
TBytes Frame(std::uint16_t handle, std::uint16_t code, const std::function<void(WIRE::CWriter&)>& values) {
  WIRE::CMessage msg;
  msg.SetHandle(handle);
  msg.SetCode(code);
  WIRE::CWriter w = msg.Writer();
  values(w);
  return msg.ToFrame();
}

struct TMaskCase {
  const char* name;
  EWay way;
  TBytes frame;
  // Offset from the start of the frame, its length bytes included, and then the number of bytes.
  std::vector<CSecretFields::TRange> ranges;
};

TEST(ServerSecretFields, MaskTheSecretValuesAndNothingElse) {
  const TBytes raw20(20, 0xAB);
  const TBytes challenge(16, 0xCD);
  // 26 bytes cut to 24: 14 ahead of the values, 3 each for "h" and "u", 2 for the password's
  // length and 2 of its 4 characters. The values no longer read to their end, so all 10 bytes from
  // offset 14 are to be masked.
  TBytes cutPassword = Frame(0, 36, [](WIRE::CWriter& w) { w.PutString("h"), w.PutString("u"), w.PutString("pass"); });
  cutPassword.resize(cutPassword.size() - 2);  // ends inside the password
  // A string is 2 length bytes and its text: "host" takes 6 and "alice" 7, so the password's text
  // starts at 14 + 6 + 7 + 2 = 29 and its length stays visible. Code, handle and direction decide
  // together: code 10 is masked from the client but not towards it.
  const TMaskCase cases[] = {
      {"36: the password",
       EWay::FromClient,
       Frame(0, 36, [](WIRE::CWriter& w) { w.PutString("host"), w.PutString("alice"), w.PutString("demo"), w.PutBool(false); }),
       {{14 + 6 + 7 + 2, 4}}},
      {"36 cut inside the password: every value", EWay::FromClient, cutPassword, {{14, cutPassword.size() - 14}}},
      {"36 with bytes past its values: every value",
       EWay::FromClient,
       Frame(0, 36, [](WIRE::CWriter& w) { w.PutString("h"), w.PutString("u"), w.PutString("p"), w.PutBool(true), w.PutU8(9); }),
       {{14, 3 + 3 + 3 + 1 + 1}}},
      {"36 on another handle is not the login", EWay::FromClient,
       Frame(5, 36, [](WIRE::CWriter& w) { w.PutString("x"); }), {}},
      {"10: the response", EWay::FromClient, Frame(0, 10, [&](WIRE::CWriter& w) { w.PutRaw(raw20.data(), 20); }),
       {{14, 20}}},
      {"10 sent by the server is the welcome", EWay::ToClient,
       Frame(0, 10, [](WIRE::CWriter& w) { w.PutU32(1), w.PutU32(2), w.PutU32(3); }), {}},
      {"1: the challenge", EWay::ToClient,
       Frame(0, 1, [&](WIRE::CWriter& w) { w.PutU8(0), w.PutBinary(challenge.data(), challenge.size()); }),
       {{14 + 1 + 2, 16}}},
      {"1 refused: nothing after its status", EWay::ToClient, Frame(0, 1, [](WIRE::CWriter& w) { w.PutU8(9); }), {}},
      {"1 with no values", EWay::ToClient, Frame(0, 1, [](WIRE::CWriter&) {}), {}},
      {"the hello", EWay::FromClient, Frame(0, 7, [](WIRE::CWriter& w) { w.PutString("host"); }), {}},
  };
  for (const TMaskCase& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(CSecretFields::Ranges(test.way, test.frame.data(), test.frame.size()), test.ranges);
  }
}

TEST(ServerSecretFields, TheMaskedHexGivesTheLengthInPlaceOfTheBytes) {
  const TBytes frame =
      Frame(0, 36, [](WIRE::CWriter& w) { w.PutString("h"), w.PutString("u"), w.PutString("pw"), w.PutBool(false); });
  // 0x17 is 23: 12 header bytes, 3 + 3 + 4 for the strings and 1 for the bool. The mask replaces
  // only the password's text, so the frame's own length no longer matches the hex that follows.
  EXPECT_EQ(CSecretFields::MaskedHex(EWay::FromClient, frame.data(), frame.size()),
            "0017000000000000002400000000" "000168" "000175" "0002<masked:2>" "00");
}

}  // namespace
}  // namespace KOLVEX::SRV
