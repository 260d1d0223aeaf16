/*
 * Answers a request for one page of the issues whose owners a filter names. The filter text is
 * parsed to a tree and reduced to owner ids, and a request that gives no such ids is refused.
 * Successful replies carry a stamp of the store's state; a client that sends the current stamp
 * with a first-page request is told nothing changed, and no rows are read. Otherwise rows arrive
 * through a callback that fills the reply until it is full.
 */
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
  // Stays unset for a payload that does not decode, trailing bytes, or a filter that does not
  // parse or has another form, so one test below covers them all.
  std::optional<std::vector<std::uint32_t>> owners;
  std::uint32_t first = 0;
  std::string known;
  try {
    WIRE::CReader& in = call.Reader();
    const std::string filter = in.GetString();
    first = in.GetU32();
    known = in.GetString();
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
  sqlite3* db = context.hub->Store().Handle();
  // Taken before the rows are read: a write in between leaves the client with an older stamp,
  // which makes it ask again rather than keep stale rows.
  const std::string stamp = UserIssueStamp(db);
  // A later page skips this shortcut, since a client asking from the middle still needs the rows.
  if (first == 0 && !known.empty() && known == stamp) {
    WIRE::CMessage same = ReplyTo(call, TStatus::kOk);
    same.Writer().PutString(stamp);
    same.Writer().PutBool(true);
    io.Send(same);
    return;
  }
  const std::size_t total = CountUserIssues(db, repositoryId, *owners);
  std::vector<std::uint8_t> bytes;
  std::uint16_t count = 0;
  UserIssuesFrom(db, repositoryId, *owners, first, [&](const WIRE::TUserIssueRecord& record) {
    std::vector<std::uint8_t> one;
    WIRE::CWriter out(one);
    // False ends the walk. The count stops at 0xFFFF because it is sent as a u16.
    if (count == 0xFFFF || !WIRE::CRecordCodec::Put(out, record) || bytes.size() + one.size() > kReplyRoom) {
      return false;
    }
    bytes.insert(bytes.end(), one.begin(), one.end());
    ++count;
    return true;
  });
  WIRE::CMessage reply = ReplyTo(call, TStatus::kOk);
  reply.Writer().PutString(stamp);
  reply.Writer().PutBool(false);
  reply.Writer().PutU32(static_cast<std::uint32_t>(total));
  reply.Writer().PutU16(count);
  reply.Writer().PutRaw(bytes.data(), bytes.size());
  io.Send(reply);
}

}  // namespace KOLVEX::SRV
