/*
 * Answers the two calls of an interactive merge: one stores the list of change references, the
 * other checks the streams and the change, then logs the start. The references stay in the object
 * between calls, so they must be set before the start that is to use them. Reading errors are
 * noted and turned into a failed status, which OnMessage sends back.
 */
#include "SRVSlowMergeObject.h"

#include "SRVChangeTable.h"
#include "SRVChangesetSummary.h"
#include "SRVStatement.h"
#include "SRVRecordBytes.h"
#include "SRVHub.h"
#include "SRVReply.h"
#include "SRVStatus.h"

namespace KOLVEX::SRV {

namespace {

// More references than any changeset list the client sends.
constexpr std::uint32_t kMaxReferences = 100000;

}  // namespace

void CSlowMergeObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  // Without a caller id there is no call to answer, so the message is noted and gets no reply.
  if (message.GetCallerId() == 0) {
    io.Note("slow merge: code " + std::to_string(message.GetCode()) + " is not handled");
    return;
  }
  // Stays in place for a code that matches neither call, so the caller still gets an answer.
  std::uint8_t status = TStatus::kNotSupported;
  if (message.GetCode() == kSetReferences) {
    status = SetReferences(io, message);
  } else if (message.GetCode() == kStart) {
    status = Start(io, message);
  }
  WIRE::CMessage reply = ReplyTo(message, status);
  // The record follows a successful start alone: after a failed one m_change may still hold an
  // earlier change.
  if (status == TStatus::kOk && message.GetCode() == kStart) {
    const TBytes record = RecordBytes(m_change);
    reply.Writer().PutRaw(record.data(), record.size());
  }
  io.Send(reply);
}

std::uint8_t CSlowMergeObject::SetReferences(ISessionIo& io, WIRE::CMessage& call) {
  try {
    WIRE::CReader& in = call.Reader();
    const std::uint32_t count = in.GetU32();
    // Checked before the loop, so the count sent cannot drive it beyond the limit.
    if (count > kMaxReferences) {
      return TStatus::kFailed;
    }
    // Filled apart from m_references, so a list that breaks off or has bytes left over leaves the
    // earlier one in place.
    std::vector<std::string> references;
    for (std::uint32_t i = 0; i < count; ++i) {
      references.push_back(in.GetString());
    }
    if (!in.AtEnd()) {
      return TStatus::kFailed;
    }
    m_references = std::move(references);
    return TStatus::kOk;
  } catch (const std::exception& e) {
    io.Note(std::string("slow merge references: ") + e.what());
    return TStatus::kFailed;
  }
}

// The change must be one of the source stream; both streams of the view's
// repository. A rollback merges a change into its own stream.
std::uint8_t CSlowMergeObject::Start(ISessionIo& io, WIRE::CMessage& call) {
  sqlite3* db = m_context.hub->Store().Handle();
  CChangeTable changes(db);
  try {
    WIRE::CReader& in = call.Reader();
    const std::uint32_t source = in.GetU32();
    const std::string change = in.GetString();
    const std::uint32_t dest = in.GetU32();
    const bool rollback = in.GetBool();
    const bool resume = in.GetBool();
    const auto found = changes.FindByText(source, change);
    if (!in.AtEnd() || changes.RepositoryOf(source) != m_repositoryId || changes.RepositoryOf(dest) != m_repositoryId ||
        !found) {
      io.Note("slow merge of change '" + change + "' from stream " + std::to_string(source) + " not started");
      return TStatus::kFailed;
    }
    // References "12" and "15" become "12,15". With none set, the change itself is the reference.
    // The list is not cleared, so a later start uses it again.
    std::string references;
    for (const std::string& reference : m_references) {
      references += (references.empty() ? "" : ",") + reference;
    }
    if (references.empty()) {
      references = change;
    }
    CStatement summary(db, (CChangesetSummary::Select() + "WHERE c.id = ?1").c_str());
    summary.Bind(1, found->id);
    if (!summary.Step()) {
      return TStatus::kFailed;
    }
    m_change = CChangesetSummary::Read(summary);
    changes.LogMerge("slow", source, dest, references, rollback, 0, resume ? "continue" : "");
    io.Note("slow merge start from stream " + std::to_string(source) + " references '" + references +
            "' into stream " + std::to_string(dest) + ", rollback " + (rollback ? "1" : "0") + ", continue " +
            (resume ? "1" : "0"));
    return TStatus::kOk;
  } catch (const std::exception& e) {
    io.Note(std::string("slow merge start: ") + e.what());
    return TStatus::kFailed;
  }
}

}  // namespace KOLVEX::SRV
