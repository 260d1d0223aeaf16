/*
 * Answers the two repository view calls behind a merge by issue. OnCall picks the handler by code,
 * refuses servers below 2005.4 and runs the handler through RunViewMethod. MergedIssues checks its
 * arguments, then announces an issue enumeration built around a deferred selection; IssueViews
 * hands out an enumeration over CIssueViewSource. Both give the client an object to fetch from
 * instead of the records themselves.
 */
#include "SRVIssueMergeMethods.h"

#include "SRVHub.h"
#include "SRVIssueEnumObject.h"
#include "SRVIssueRows.h"
#include "SRVIssueViewTable.h"
#include "SRVMergedIssues.h"
#include "SRVReply.h"
#include "SRVStatus.h"
#include "SRVViewCall.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

namespace {

// The views as the enumeration lists them, read at each fetch.
class CIssueViewSource : public IRecordSource {
public:
  CIssueViewSource(sqlite3* db, std::uint32_t repositoryId) : m_db(db), m_repositoryId(repositoryId) {}
  std::vector<TBytes> List() override {
    std::vector<TBytes> records;
    for (const CIssueViewTable::TView& view : CIssueViewTable(m_db).List(m_repositoryId)) {
      TBytes bytes;
      WIRE::CWriter out(bytes);
      // The order of these writes is the record's layout, with the two id lists last; changing it
      // breaks the client's reading.
      out.PutU32(view.id);
      out.PutU32(view.parentId);
      out.PutBool(view.folder);
      out.PutString(view.name);
      WIRE::CRecordCodec::PutIds(out, view.typeIds);
      WIRE::CRecordCodec::PutIds(out, view.stateIds);
      records.push_back(std::move(bytes));
    }
    return records;
  }

private:
  sqlite3* m_db;
  std::uint32_t m_repositoryId;
};

void ExpectEnd(WIRE::CReader& in) {
  if (!in.AtEnd()) {
    throw WIRE::EDecodeError("bytes after the request");
  }
}

// An unknown view, a folder, a stream of another repository or a kind
// other than 1 is refused.
void MergedIssues(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t streamId = in.GetU32();
  const std::uint32_t viewId = in.GetU32();
  const std::uint32_t kind = in.GetU32();
  ExpectEnd(in);
  // Stays empty for view id 0, which asks for the issues without narrowing by a view.
  std::optional<CIssueViewTable::TView> view;
  if (viewId != 0) {
    view = CIssueViewTable(c.db).Find(c.repositoryId, viewId);
  }
  c.io.Note("merged issues into stream " + std::to_string(streamId) + ", view " + std::to_string(viewId) + ", kind " +
            std::to_string(kind));
  // A nonzero id must have been found and must not be a folder. The test for id 0 comes first, so
  // a call without a view is not refused for the empty optional.
  if (kind != 1 || !c.StreamIsOurs(streamId) || (viewId != 0 && (!view || view->folder))) {
    c.io.Send(ReplyTo(c.call, TStatus::kFailed));
    return;
  }
  // Copied into locals so that the selection below captures values and not the call's context,
  // which it may outlive.
  sqlite3* db = c.db;
  const std::uint32_t repositoryId = c.repositoryId;
  const std::uint32_t userId = c.context.userId;
  // The view is captured as it was found during this call, while the issues and their records are
  // read when the selection runs.
  CIssueEnumObject::TSelect select = [db, repositoryId, userId, streamId, view] {
    const CIssueRows rows(db, repositoryId);
    std::vector<WIRE::TIssueRecord> records;
    for (const std::uint32_t id : CMergedIssues(db, repositoryId, userId, streamId).Issues(view)) {
      // An id for which no record is found is left out of the list.
      if (const std::optional<WIRE::TIssueRecord> one = rows.One(id)) {
        records.push_back(*one);
      }
    }
    return records;
  };
  // No handle means the object could not be announced; the reply is then status 1 without a
  // handle.
  const std::optional<std::uint16_t> handle =
      c.context.announce(std::make_shared<CIssueEnumObject>(c.context, c.repositoryId, std::move(select)));
  WIRE::CMessage reply = ReplyTo(c.call, handle ? TStatus::kOk : TStatus::kFailed);
  if (handle) {
    reply.Writer().PutU16(*handle);
  }
  c.io.Send(reply);
}

void IssueViews(const TViewCall& c) {
  // The call has no arguments, so a single payload byte is already a decode error.
  ExpectEnd(c.call.Reader());
  HandOutEnum(c, CIssueMergeMethods::kIssueViewEnumType, std::make_unique<CIssueViewSource>(c.db, c.repositoryId));
}

}  // namespace

bool CIssueMergeMethods::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                                WIRE::CMessage& call) {
  TViewMethod method = nullptr;
  switch (call.GetCode()) {
    case kMergedIssues: method = MergedIssues; break;
    case kIssueViews: method = IssueViews; break;
    // Other codes leave before the version test, so the caller can offer them elsewhere and no
    // reply is sent for them here.
    default: return false;
  }
  if (context.hub == nullptr || !context.hub->Details().AtLeast(2005, 4, 0)) {
    io.Note("issue method " + std::to_string(call.GetCode()) + " is newer than this server's version: status 2");
    io.Send(ReplyTo(call, TStatus::kNotSupported));
    // True although the method was refused: the call has been answered and must not be answered
    // again.
    return true;
  }
  RunViewMethod(method, "issue merge", context, repositoryId, io, call);
  return true;
}

}  // namespace KOLVEX::SRV
