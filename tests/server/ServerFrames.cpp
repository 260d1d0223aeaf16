#include "ServerFrames.h"

#include "WireVectors.h"

#include "kolvex/wire/WIRESHA1.h"

namespace KOLVEX::SRV::TEST {

WIRE::CMessage CServerFrames::AsMessage(const TBytes& frame) {
  WIRE::CMessage msg;
  if (frame.size() >= 2) {
    msg.Assign(frame.data() + 2, frame.size() - 2);
  }
  return msg;
}

int CServerFrames::ReadUntil(CRawClient& client, std::uint16_t code) {
  for (TBytes frame = client.ReadFrame(); !frame.empty(); frame = client.ReadFrame()) {
    const WIRE::CMessage msg = AsMessage(frame);
    if (msg.GetHandle() == 0 && msg.GetCode() == code) {
      return code;
    }
  }
  return -1;
}

TBytes CServerFrames::LoginRequest(std::uint16_t code, const std::vector<std::string>& texts, bool withSecureFlag) {
  WIRE::CMessage msg;
  msg.SetCode(code);
  WIRE::CWriter w = msg.Writer();
  for (const std::string& text : texts) {
    w.PutString(text);
  }
  if (withSecureFlag) {
    w.PutBool(false);
  }
  return msg.ToFrame();
}

TBytes CServerFrames::UnixLogin(const std::string& user, const std::string& password) {
  return LoginRequest(36, {"host", user, password}, true);
}

TBytes CServerFrames::ChallengeResponse(const std::string& user, const std::string& password,
                                        const TChallenge& challenge) {
  const WIRE::TRaw20 digest = WIRE::CSHA1::Of((user + password).data(), user.size() + password.size());
  WIRE::CSHA1 sha;
  sha.Update(digest.data(), digest.size());
  sha.Update(challenge.data(), challenge.size());
  WIRE::CMessage msg;
  msg.SetCode(10);
  msg.Writer().PutSHA1(sha.Final());
  return msg.ToFrame();
}

CServerFrames::TChallenge CServerFrames::FixedChallenge() {
  TChallenge challenge{};
  for (std::size_t i = 0; i < challenge.size(); ++i) {
    challenge[i] = static_cast<std::uint8_t>(i);
  }
  return challenge;
}

std::string CServerFrames::Hex(const TBytes& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const std::uint8_t c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

TBytes CServerFrames::U32(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
          static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

TBytes CServerFrames::Join(std::initializer_list<TBytes> parts) {
  TBytes all;
  for (const TBytes& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

TBytes CServerFrames::Text(const std::string& text) {
  TBytes bytes;
  WIRE::CWriter(bytes).PutString(text);
  return bytes;
}

TBytes CServerFrames::NewRepository(const std::string& name, std::uint32_t firstCount) {
  return Join({Text(name), Text("Proj"), {1, 1, 0}, Text(name + "-$n"), U32(firstCount), U32(0), U32(0xFFFFFFFF),
               U32(9), U32(4), U32(0)});
}

TBytes CServerFrames::AddRepositories(int count) {
  constexpr std::uint16_t kAddRepository = 5;
  TBytes calls;
  for (int i = 1; i <= count; ++i) {
    const TBytes values = NewRepository("R" + std::to_string(i));
    WIRE::CMessage call;
    call.SetCode(kAddRepository);
    call.SetCallerId(static_cast<std::uint32_t>(i));
    call.Writer().PutRaw(values.data(), values.size());
    const TBytes frame = call.ToFrame();
    calls.insert(calls.end(), frame.begin(), frame.end());
  }
  return calls;
}

TBytes CServerFrames::HelloAndUnixLogin(const std::string& user, const std::string& password) {
  TBytes both = WIRE::VECTORS::HelloFrame();
  const TBytes login = UnixLogin(user, password);
  both.insert(both.end(), login.begin(), login.end());
  return both;
}

}  // namespace KOLVEX::SRV::TEST
