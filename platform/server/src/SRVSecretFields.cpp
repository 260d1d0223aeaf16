#include "SRVSecretFields.h"

#include "SRVHex.h"
#include "SRVLogin.h"
#include "kolvex/wire/WIREByteOrder.h"
#include "kolvex/wire/WIREFrame.h"

namespace KOLVEX::SRV {

namespace {

using EValue = CSecretFields::EValue;
using WIRE::CFrame;

constexpr std::size_t kCountSize = 2;
constexpr std::size_t kRaw20Size = 20;

bool IsSecret(EValue value) {
  return value == EValue::SecretString || value == EValue::SecretBinary || value == EValue::SecretRaw20;
}

// Bytes of one value at pos: the fixed size, or the count and what it
// counts. 0 when the frame ends first.
std::size_t ValueSize(EValue value, const std::uint8_t* frame, std::size_t size, std::size_t pos) {
  std::size_t need = 0;
  switch (value) {
    case EValue::U8:
    case EValue::Bool: need = 1; break;
    case EValue::U16: need = 2; break;
    case EValue::U32: need = 4; break;
    case EValue::Raw20:
    case EValue::SecretRaw20: need = kRaw20Size; break;
    default:
      if (pos + kCountSize > size) {
        return 0;
      }
      need = kCountSize + WIRE::LoadU16(frame + pos);
      break;
  }
  return pos + need <= size ? need : 0;
}

}  // namespace

const std::vector<CSecretFields::TMessage>& CSecretFields::Table() {
  static const std::vector<TMessage> table = {
      // client, user, password, secure flag
      {EWay::FromClient, CLogin::kUnixRequest, {EValue::String, EValue::String, EValue::SecretString, EValue::Bool}},
      // SHA-1 of the digest and the challenge
      {EWay::FromClient, CLogin::kChallengeResponse, {EValue::SecretRaw20}},
      // status, then the challenge when the status is 0
      {EWay::ToClient, CLogin::kPasswordReply1, {EValue::U8, EValue::SecretBinary}},
  };
  return table;
}

const CSecretFields::TMessage* CSecretFields::Find(EWay way, const std::uint8_t* frame, std::size_t size) {
  if (size < CFrame::kCallerIdOffset || WIRE::LoadU16(frame + CFrame::kHandleOffset) != 0) {
    return nullptr;
  }
  const std::uint16_t code = WIRE::LoadU16(frame + CFrame::kCodeOffset);
  for (const TMessage& message : Table()) {
    if (message.way == way && message.code == code) {
      return &message;
    }
  }
  return nullptr;
}

std::vector<CSecretFields::TRange> CSecretFields::Ranges(EWay way, const std::uint8_t* frame, std::size_t size) {
  const TMessage* message = Find(way, frame, size);
  if (message == nullptr || size <= CFrame::kValuesOffset) {
    return {};
  }
  const TRange everything{CFrame::kValuesOffset, size - CFrame::kValuesOffset};
  std::vector<TRange> ranges;
  std::size_t pos = CFrame::kValuesOffset;
  // A message may end early (a refused login has no challenge); one that
  // ends inside a value or goes on past the last is not what the table says.
  for (auto value = message->values.begin(); value != message->values.end() && pos < size; ++value) {
    const std::size_t bytes = ValueSize(*value, frame, size, pos);
    if (bytes == 0) {
      return {everything};
    }
    if (IsSecret(*value)) {
      const std::size_t counted = *value == EValue::SecretRaw20 ? 0 : kCountSize;
      ranges.emplace_back(pos + counted, bytes - counted);
    }
    pos += bytes;
  }
  if (pos < size) {
    return {everything};
  }
  return ranges;
}

std::string CSecretFields::MaskedHex(EWay way, const std::uint8_t* frame, std::size_t size) {
  std::string out;
  std::size_t pos = 0;
  for (const auto& [offset, length] : Ranges(way, frame, size)) {
    out += CHex::Format(frame + pos, offset - pos);
    out += "<masked:" + std::to_string(length) + ">";
    pos = offset + length;
  }
  return out + CHex::Format(frame + pos, size - pos);
}

}  // namespace KOLVEX::SRV
