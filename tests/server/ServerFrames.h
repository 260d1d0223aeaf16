#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "RawClient.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV::TEST {

// The frames the server tests send and read back, built as a client of the
// protocol would.
class CServerFrames {
public:
  using TChallenge = std::array<std::uint8_t, 16>;

  // A frame off the wire as a message; empty for a frame too short.
  static WIRE::CMessage AsMessage(const TBytes& frame);
  // Reads frames up to the first of this code on handle 0; the code, or -1
  // when none came in time.
  static int ReadUntil(CRawClient& client, std::uint16_t code);
  // A login request on handle 0: the texts, then the secure flag false.
  static TBytes LoginRequest(std::uint16_t code, const std::vector<std::string>& texts, bool withSecureFlag);
  // 36 with the password.
  static TBytes UnixLogin(const std::string& user, const std::string& password);
  // 10: SHA-1 of the user's digest and the challenge.
  static TBytes ChallengeResponse(const std::string& user, const std::string& password,
                                  const TChallenge& challenge);
  // 00 01 ... 0F, the challenge of --fixed-challenge.
  static TChallenge FixedChallenge();
  static std::string Hex(const TBytes& bytes);

  static TBytes U32(std::uint32_t value);
  static TBytes Text(const std::string& text);
  static TBytes Join(std::initializer_list<TBytes> parts);
  // Method 5's payload as the client's full form writes it.
  static TBytes NewRepository(const std::string& name, std::uint32_t firstCount = 2);
  // That many calls of method 5 back to back, for repositories R1, R2, ...,
  // with the caller ids 1, 2, ...: a session with many requests in flight.
  static TBytes AddRepositories(int count);
  // The hello and 36 at once, as a client that does not wait for the
  // details between them.
  static TBytes HelloAndUnixLogin(const std::string& user, const std::string& password);
};

}  // namespace KOLVEX::SRV::TEST
