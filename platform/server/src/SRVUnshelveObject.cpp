/*
 * Lets a client begin an unshelve and, if it asks, take over the shelved changeset. OnCall creates
 * the object and returns its handle; OnMessage then runs Start or the cleanup on it. The number of
 * the started shelveset is kept in the object, while ownership is kept in the database.
 */
#include "SRVUnshelveObject.h"

#include "SRVAdminChange.h"
#include "SRVHub.h"
#include "SRVReply.h"
#include "SRVRights.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVStoreError.h"
#include "SRVSystemEvent.h"
#include "SRVUserTable.h"
#include "kolvex/wire/WIREDecodeError.h"

namespace KOLVEX::SRV {

bool CUnshelveObject::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                             WIRE::CMessage& call) {
  if (call.GetCode() != kMake) {
    return false;
  }
  std::optional<std::uint16_t> handle;
  // A call with unexpected arguments, or a context without announce, creates no object, and the
  // reply goes out with an empty handle.
  if (call.Reader().AtEnd() && context.announce) {
    handle = context.announce(std::make_shared<CUnshelveObject>(context, repositoryId));
  }
  io.Send(ReplyWithHandle(call, handle));
  return true;
}

void CUnshelveObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  const std::uint16_t method = message.GetCode();
  std::uint8_t status = TStatus::kNotSupported;
  if (method == kStart) {
    // Set before decoding, so a malformed message or a store error is answered as failed and not
    // as unsupported.
    status = TStatus::kFailed;
    try {
      WIRE::CReader& in = message.Reader();
      const std::uint32_t id = in.GetU32();
      const std::uint32_t workspaceId = in.GetU32();
      const bool take = in.GetBool();
      if (in.AtEnd() && m_context.hub != nullptr) {
        status = Start(id, workspaceId, take);
      }
    } catch (const WIRE::EDecodeError& e) {
      io.Note(std::string("unshelve: ") + e.what());
    } catch (const EStoreError& e) {
      io.Note(std::string("unshelve: ") + e.what());
    }
    io.Note("unshelve " + std::to_string(m_started) + ": status " + std::to_string(status));
  } else if (method == kCleanup) {
    // Only the object's memory of the start is cleared; an ownership already taken stays.
    m_started = 0;
    status = TStatus::kOk;
  }
  if (message.GetCallerId() != 0) {
    io.Send(ReplyTo(message, status));
  }
}

std::string CUnshelveObject::UserName() const {
  const std::optional<WIRE::TUserRecord> user = CUserTable(m_context.hub->Store().Handle()).Find(m_context.userId);
  // The number stands in when the user has no row, so the log texts still name someone.
  return user ? user->name : std::to_string(m_context.userId);
}

std::uint8_t CUnshelveObject::Start(std::uint32_t id, std::uint32_t workspaceId, bool takeOwnership) {
  sqlite3* db = m_context.hub->Store().Handle();
  CStatement row(db,
                 "SELECT owner_user_id, client_name FROM shelveset WHERE id = ?1 AND repository_id = ?2 "
                 "AND kind = 0");
  row.Bind(1, id).Bind(2, m_repositoryId);
  if (!row.Step()) {
    return TStatus::kFailed;
  }
  const std::uint32_t owner = static_cast<std::uint32_t>(row.Int(0));
  const std::string client = row.Text(1);
  // Without a takeover no right is checked and nothing is written; it is enough that the row
  // exists in this repository.
  if (!takeOwnership) {
    m_started = id;
    return TStatus::kOk;
  }
  const std::string user = UserName();
  const bool allowed = owner == 0 || owner == m_context.userId || (m_context.rights & CRights::kChangesets) != 0;
  CAdminChange change(*m_context.hub);
  std::uint8_t status = TStatus::kOk;
  if (!allowed) {
    status = TStatus::kDenied;
    change.LogEvent(
        "Refused: " + user + " may not take over shelved changeset " + std::to_string(id) + " of '" + client + "'",
        TSystemEvent::Row(user));
  } else {
    CStatement(db, "UPDATE shelveset SET owner_user_id = ?1, owner_workspace_id = ?2 WHERE id = ?3")
        .Bind(1, m_context.userId)
        .Bind(2, workspaceId)
        .Bind(3, id)
        .Run();
    change.LogEvent("Shelved changeset " + std::to_string(id) + " taken over by " + user, TSystemEvent::Row(user));
    m_started = id;
  }
  // The refusal is committed as well, or its event-log row would be lost; in that branch the
  // shelveset row is unchanged.
  change.Commit();
  return status;
}

}  // namespace KOLVEX::SRV
