// What a fetch may carry, read alike by a plain enumeration and an issue
// enumeration: one table of payloads through both objects, each answer
// read off the messages the object sends.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SRVEnumObject.h"
#include "SRVFetchAnswer.h"
#include "SRVIssueEnumObject.h"
#include "SRVSessionIo.h"
#include "kolvex/wire/WIREPropertySet.h"

namespace KOLVEX::SRV {
namespace {

constexpr std::uint16_t kHandle = 9;

// The codes of what the object sent, in order.
class CRecordingIo : public ISessionIo {
public:
  int ClientId() const override { return 1; }
  void Send(const WIRE::CMessage& message) override { codes.push_back(message.GetCode()); }
  void Send(const WIRE::CMessage& message, const std::uint8_t*, std::size_t) override { Send(message); }
  void SendRaw(const std::vector<std::uint8_t>&) override {}
  void Close() override {}
  void StartCompression(bool) override {}
  void Note(const std::string&) override {}
  void NoteUnhandled(EUnhandled, const std::string&) override {}

  std::vector<std::uint16_t> codes;
};

class CTwoRecords : public IRecordSource {
public:
  std::vector<TBytes> List() override { return {TBytes{0, 0, 0, 1}, TBytes{0, 0, 0, 2}}; }
};

std::vector<WIRE::TIssueRecord> TwoIssues() {
  WIRE::TIssueRecord first;
  first.id = 1;
  first.ref = "BUG-1";
  WIRE::TIssueRecord second = first;
  second.id = 2;
  second.ref = "BUG-2";
  return {first, second};
}

// How a fetch was answered.
enum class EAnswer { kOnePerRecord, kOneBatch, kFailed };

const char* Name(EAnswer answer) {
  switch (answer) {
    case EAnswer::kOnePerRecord: return "a message per record";
    case EAnswer::kOneBatch: return "one batch";
    default: return "failed";
  }
}

const std::vector<std::uint16_t>& Codes(EAnswer answer) {
  static const std::vector<std::uint16_t> perRecord = {CFetchAnswer::kRecord, CFetchAnswer::kRecord,
                                                       CEnumObject::kEnd};
  static const std::vector<std::uint16_t> batch = {CFetchAnswer::kRecords, CEnumObject::kEnd};
  static const std::vector<std::uint16_t> failed = {CEnumObject::kErrorText, CEnumObject::kFailedEnd};
  return answer == EAnswer::kOnePerRecord ? perRecord : answer == EAnswer::kOneBatch ? batch : failed;
}

std::vector<std::uint8_t> FilterSet() {
  std::vector<std::uint8_t> bytes;
  WIRE::CPropertySet filter;
  filter.SetText(3, "open");
  WIRE::CWriter(bytes).PutProperties(filter);
  return bytes;
}

std::vector<std::uint8_t> Then(std::vector<std::uint8_t> bytes, std::initializer_list<std::uint8_t> more) {
  bytes.insert(bytes.end(), more);
  return bytes;
}

struct TPayloadCase {
  const char* name;
  std::vector<std::uint8_t> payload;
  EAnswer enumAnswer;
  EAnswer issueAnswer;
};

std::vector<TPayloadCase> Cases() {
  const std::vector<std::uint8_t> filter = FilterSet();
  std::vector<std::uint8_t> cutShort = filter;
  cutShort.pop_back();
  return {
    // A plain enumeration's filter set is its payload's one required value;
    // an issue enumeration's came with its call.
    {"empty", {}, EAnswer::kFailed, EAnswer::kOnePerRecord},
    {"an empty filter set", {0, 0}, EAnswer::kOnePerRecord, EAnswer::kOnePerRecord},
    {"a filter set only", filter, EAnswer::kOnePerRecord, EAnswer::kOnePerRecord},
    {"flags asking for batches", Then(filter, {CFetchAnswer::kInBatches}), EAnswer::kOneBatch, EAnswer::kOneBatch},
    {"flags asking for nothing", Then(filter, {0}), EAnswer::kOnePerRecord, EAnswer::kOnePerRecord},
    {"an unknown flag", Then(filter, {0x2}), EAnswer::kFailed, EAnswer::kFailed},
    {"an unknown flag beside the batches'", Then(filter, {0x81}), EAnswer::kFailed, EAnswer::kFailed},
    {"a byte after the flags", Then(filter, {CFetchAnswer::kInBatches, 0}), EAnswer::kFailed, EAnswer::kFailed},
    {"a filter set cut short", cutShort, EAnswer::kFailed, EAnswer::kFailed},
    {"a count with no entry", {0, 1}, EAnswer::kFailed, EAnswer::kFailed},
    {"half a count", {0}, EAnswer::kFailed, EAnswer::kFailed},
  };
}

WIRE::CMessage Fetch(const std::vector<std::uint8_t>& payload) {
  WIRE::CMessage message;
  message.SetHandle(kHandle);
  message.SetCode(CEnumObject::kFetch);
  message.Writer().PutRaw(payload.data(), payload.size());
  return message;
}

std::vector<std::uint16_t> Answer(IServerObject& object, const std::vector<std::uint8_t>& payload) {
  CRecordingIo io;
  WIRE::CMessage message = Fetch(payload);
  object.OnMessage(io, message);
  return io.codes;
}

TEST(ServerFetchPayload, BothEnumerationsReadTheFiltersAndFlagsAlike) {
  for (const TPayloadCase& tCase : Cases()) {
    SCOPED_TRACE(tCase.name);
    CEnumObject plain(4, true, std::make_unique<CTwoRecords>(), 0, std::nullopt);
    EXPECT_EQ(Answer(plain, tCase.payload), Codes(tCase.enumAnswer)) << "enumeration: " << Name(tCase.enumAnswer);
    CIssueEnumObject issues(TObjectContext(), 1, &TwoIssues);
    EXPECT_EQ(Answer(issues, tCase.payload), Codes(tCase.issueAnswer))
      << "issue enumeration: " << Name(tCase.issueAnswer);
  }
}

}  // namespace
}  // namespace KOLVEX::SRV
