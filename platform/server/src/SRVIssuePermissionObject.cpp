/*
 * Answers client calls about the issue requirements of one repository and its streams. OnCall
 * handles the two calls made on the repository view: one announces an object of this class and
 * returns its handle, the other answers a policy question at once. Later messages to that handle
 * arrive in OnMessage, which picks List, Set or RequiredTypes by code and turns their status and
 * bytes into one reply. These decode the payload and check that the stream belongs to the
 * repository before CIssueRequirements reads or writes rows. Set also asks MayChange, and its
 * outcome there, granted or refused, is written to the event log.
 */
#include "SRVIssuePermissionObject.h"

#include <set>
#include <string>
#include <vector>

#include "SRVAdminChange.h"
#include "SRVChangeTable.h"
#include "SRVHub.h"
#include "SRVIssueRequirements.h"
#include "SRVReply.h"
#include "SRVRights.h"
#include "SRVStatus.h"
#include "SRVStore.h"
#include "SRVStoreError.h"
#include "SRVStreamProperties.h"
#include "SRVSystemEvent.h"
#include "SRVUserTable.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX::SRV {

namespace {

// Writes the layout GetRows reads back: a row count, then per row the principal, a type count, the
// types and the two flags. The order of the Put calls is the wire format, so the two functions
// must change together.
void PutRows(WIRE::CWriter& out, const CIssueRequirements::TRows& rows) {
  out.PutU32(static_cast<std::uint32_t>(rows.size()));
  for (const CIssueRequirements::TRow& row : rows) {
    out.PutU32(row.principalId);
    out.PutU32(static_cast<std::uint32_t>(row.typeIds.size()));
    for (std::uint32_t type : row.typeIds) {
      out.PutU32(type);
    }
    out.PutBool(row.mergedOk);
    out.PutBool(row.fullyMerged);
  }
}

CIssueRequirements::TRows GetRows(WIRE::CReader& in) {
  const std::uint32_t count = in.GetU32();
  // The count comes from the payload and sizes the vector below, so it is bounded first; 4000 rows
  // pass and 4001 are refused before anything is allocated.
  if (count > CIssueRequirements::kMaxRows) {
    throw WIRE::EDecodeError("too many issue requirements");
  }
  CIssueRequirements::TRows rows(count);
  for (CIssueRequirements::TRow& row : rows) {
    row.principalId = in.GetU32();
    const std::uint32_t types = in.GetU32();
    if (types > CIssueRequirements::kMaxTypes) {
      throw WIRE::EDecodeError("too many issue types in a requirement");
    }
    for (std::uint32_t i = 0; i < types; ++i) {
      row.typeIds.push_back(in.GetU32());
    }
    row.mergedOk = in.GetBool();
    row.fullyMerged = in.GetBool();
  }
  // The rows must be the last thing in the payload. This check also covers Set, which makes no
  // AtEnd test of its own.
  if (!in.AtEnd()) {
    throw WIRE::EDecodeError("bytes after the issue requirements");
  }
  return rows;
}

// Tells whether an id taken from a payload may be used with this repository. Id 0 stands for the
// repository itself and passes without a lookup; for another id the change table must name this
// same repository, and an empty answer counts as no.
bool IsOurs(sqlite3* db, std::uint32_t repositoryId, std::uint32_t id) {
  if (id == 0) {
    return true;
  }
  const std::optional<std::uint32_t> repository = CChangeTable(db).RepositoryOf(id);
  return repository && *repository == repositoryId;
}

}  // namespace

bool CIssuePermissionObject::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                                    WIRE::CMessage& call) {
  if (call.GetCode() == kGetEnum) {
    std::optional<std::uint16_t> handle;
    // The call carries no payload, so leftover bytes refuse it. Requiring the hub here is what
    // lets the announced object use m_context.hub without testing it again.
    if (call.Reader().AtEnd() && context.announce && context.hub != nullptr) {
      handle = context.announce(std::make_shared<CIssuePermissionObject>(context, repositoryId));
    }
    io.Note("repository view of " + std::to_string(repositoryId) + ": issue requirements" + (handle ? "" : " refused"));
    // A refusal is answered too, with an empty handle, so the client is not left waiting.
    io.Send(ReplyWithHandle(call, handle));
    return true;
  }
  if (call.GetCode() != kIsPolicyEnabled) {
    return false;
  }
  // The status starts as failed and turns to ok only after the answer is known, so a bad payload,
  // an absent hub and a stream of another repository all end in the same failed reply.
  std::uint8_t status = TStatus::kFailed;
  bool enabled = false;
  try {
    WIRE::CReader& in = call.Reader();
    const std::uint32_t policy = in.GetU32();
    const std::uint32_t id = in.GetU32();
    if (in.AtEnd() && context.hub != nullptr && IsOurs(context.hub->Store().Handle(), repositoryId, id)) {
      enabled = CIssueRequirements(context.hub->Store().Handle(), repositoryId).PolicyEnabled(policy, id);
      status = TStatus::kOk;
    }
  } catch (const WIRE::EDecodeError& e) {
    io.Note(std::string("policy: the payload does not decode: ") + e.what());
  }
  WIRE::CMessage reply = ReplyTo(call, status);
  // The flag is sent only with an ok status; a failed reply has no body, so a client must read the
  // status before the flag.
  if (status == TStatus::kOk) {
    reply.Writer().PutBool(enabled);
  }
  io.Send(reply);
  return true;
}

void CIssuePermissionObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  // A message with caller id 0 gets a note in the log and no reply.
  if (message.GetCallerId() == 0) {
    io.Note("issue requirements: code " + std::to_string(message.GetCode()) + " is not handled");
    return;
  }
  // The handlers write into this buffer and not into the reply, because the reply is made from a
  // status known only once they have finished. Output written before a failure is thus dropped.
  std::vector<std::uint8_t> result;
  // Stays in force when the code matches none of the three below, so an unknown code is still
  // answered.
  std::uint8_t status = TStatus::kNotSupported;
  try {
    WIRE::CWriter out(result);
    if (message.GetCode() == kList) {
      status = List(io, message.Reader(), out);
    } else if (message.GetCode() == kSet) {
      status = Set(io, message.Reader());
    } else if (message.GetCode() == kRequiredTypes) {
      status = RequiredTypes(message.Reader(), out);
    }
  } catch (const WIRE::EDecodeError& e) {
    io.Note(std::string("issue requirements: the payload does not decode: ") + e.what());
    status = TStatus::kFailed;
  } catch (const EStoreError& e) {
    io.Note(std::string("issue requirements: ") + e.what());
    status = TStatus::kFailed;
  }
  WIRE::CMessage reply = ReplyTo(message, status);
  if (status == TStatus::kOk) {
    reply.Writer().PutRaw(result.data(), result.size());
  }
  io.Send(reply);
}

// u32 stream (0: the repository), bool inherited: the rows.
std::uint8_t CIssuePermissionObject::List(ISessionIo& io, WIRE::CReader& in, WIRE::CWriter& out) const {
  const std::uint32_t id = in.GetU32();
  const bool inherited = in.GetBool();
  sqlite3* db = m_context.hub->Store().Handle();
  // Trailing bytes and a foreign stream both fail here, before a row is read.
  if (!in.AtEnd() || !IsOurs(db, m_repositoryId, id)) {
    return TStatus::kFailed;
  }
  CIssueRequirements table(db, m_repositoryId);
  // With `inherited` set, the answer leaves out the stream's own rows even when it has some, so a
  // client can see what would apply without them. For id 0 that answer is empty.
  const CIssueRequirements::TRows rows = inherited ? table.Inherited(id) : table.Own(id);
  io.Note("issue requirements of " + std::to_string(id) + (inherited ? ", inherited: " : ": ") +
          std::to_string(rows.size()) + " rows");
  PutRows(out, rows);
  return TStatus::kOk;
}

// u32 stream: the issue types the stream's effective rows naming the
// caller require, each once.
std::uint8_t CIssuePermissionObject::RequiredTypes(WIRE::CReader& in, WIRE::CWriter& out) const {
  const std::uint32_t id = in.GetU32();
  sqlite3* db = m_context.hub->Store().Handle();
  if (!in.AtEnd() || !IsOurs(db, m_repositoryId, id)) {
    return TStatus::kFailed;
  }
  CIssueRequirements table(db, m_repositoryId);
  // The set drops duplicates and sorts: rows with types {3, 1} and {3, 5} that both name the
  // caller are sent as count 3, then 1, 3, 5.
  std::set<std::uint32_t> types;
  for (const CIssueRequirements::TRow& row : table.Effective(id)) {
    if (table.Names(row.principalId, m_context.userId)) {
      types.insert(row.typeIds.begin(), row.typeIds.end());
    }
  }
  out.PutU32(static_cast<std::uint32_t>(types.size()));
  for (std::uint32_t type : types) {
    out.PutU32(type);
  }
  return TStatus::kOk;
}

// The policy is tested first, so while it is disabled even a user holding the permissions right is
// refused. After that the repository's own rows (id 0) need the right in the session's rights
// mask, and a stream's rows need it granted on that stream.
bool CIssuePermissionObject::MayChange(std::uint32_t id) const {
  sqlite3* db = m_context.hub->Store().Handle();
  if (!CIssueRequirements(db, m_repositoryId).PolicyEnabled(CIssueRequirements::kEditPolicy, id)) {
    return false;
  }
  if (id == 0) {
    return (m_context.rights & CRights::kPermissions) != 0;
  }
  return CStreamProperties(db).Grants(CStreamProperties::kStream, id, m_context.userId,
                                      CStreamProperties::kPermissions);
}

// Writes an event-log row outside any CAdminChange, which suits a refusal because nothing else has
// to be stored with it. A user without a record is named by the decimal id.
void CIssuePermissionObject::Log(const std::string& row) const {
  const std::optional<WIRE::TUserRecord> user = CUserTable(m_context.hub->Store().Handle()).Find(m_context.userId);
  const std::string name = user ? user->name : std::to_string(m_context.userId);
  m_context.hub->LogEvent(row + " by " + name, TSystemEvent::Row(name));
}

// u32 stream (0: the repository), u32 count and the rows.
std::uint8_t CIssuePermissionObject::Set(ISessionIo& io, WIRE::CReader& in) const {
  const std::uint32_t id = in.GetU32();
  // Decodes the whole list before any check or write, so a malformed payload throws to OnMessage
  // with the stored rows untouched.
  const CIssueRequirements::TRows rows = GetRows(in);
  sqlite3* db = m_context.hub->Store().Handle();
  const std::string what =
      "Issue requirements of " + (id == 0 ? std::string("the repository") : "stream " + std::to_string(id));
  // Comes before the rights check: a stream of another repository fails without a row in the event
  // log, while a denied change leaves one.
  if (!IsOurs(db, m_repositoryId, id)) {
    return TStatus::kFailed;
  }
  if (!MayChange(id)) {
    io.Note(what + ": denied");
    Log(what + " not changed: refused");
    return TStatus::kDenied;
  }
  // The rows and their event-log row commit together.
  const std::optional<WIRE::TUserRecord> user = CUserTable(db).Find(m_context.userId);
  const std::string name = user ? user->name : std::to_string(m_context.userId);
  // Must be open before Replace runs and be committed after LogEvent; an exception in between
  // skips Commit.
  CAdminChange change(*m_context.hub);
  CIssueRequirements(db, m_repositoryId).Replace(id, rows);
  change.LogEvent(what + " set by " + name, TSystemEvent::Row(name));
  change.Commit();
  io.Note(what + ": " + std::to_string(rows.size()) + " rows");
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
