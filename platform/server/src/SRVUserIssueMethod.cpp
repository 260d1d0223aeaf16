#include "SRVUserIssueMethod.h"

#include "SRVHub.h"
#include "SRVReply.h"
#include "SRVStatus.h"
#include "SRVUserIssueRows.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREExpressionText.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

namespace {

constexpr std::size_t kReplyRoom = WIRE::CFrame::kMaxLengthField - 64;

}  // namespace

void CUserIssueMethod::Answer(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                              WIRE::CMessage& call) {
  std::optional<std::vector<std::uint32_t>> owners;
  std::uint32_t first = 0;
  try {
    WIRE::CReader& in = call.Reader();
    const std::string filter = in.GetString();
    first = in.GetU32();
    if (in.AtEnd()) {
      const std::optional<WIRE::TExpressionTree> tree = WIRE::CExpressionText::Read(filter);
      owners = tree ? WIRE::CExpressionText::Owners(*tree) : std::nullopt;
    }
  } catch (const WIRE::EDecodeError& e) {
    io.Note(std::string("user issues: the payload does not decode: ") + e.what());
  }
  if (!owners) {
    io.Note("user issues: the filter is not one of the user's issues");
    io.Send(ReplyTo(call, TStatus::kFailed));
    return;
  }
  const std::vector<WIRE::TUserIssueRecord> records = UserIssues(context.hub->Store().Handle(), repositoryId, *owners);
  std::vector<std::uint8_t> bytes;
  std::uint16_t count = 0;
  for (std::size_t i = first; i < records.size() && count < 0xFFFF; ++i) {
    std::vector<std::uint8_t> one;
    WIRE::CWriter out(one);
    if (!WIRE::CRecordCodec::Put(out, records[i]) || bytes.size() + one.size() > kReplyRoom) {
      break;
    }
    bytes.insert(bytes.end(), one.begin(), one.end());
    ++count;
  }
  WIRE::CMessage reply = ReplyTo(call, TStatus::kOk);
  reply.Writer().PutU32(static_cast<std::uint32_t>(records.size()));
  reply.Writer().PutU16(count);
  reply.Writer().PutRaw(bytes.data(), bytes.size());
  io.Send(reply);
}

}  // namespace KOLVEX::SRV
