/*
 * Hands out an object that deletes or disowns shelved changesets and deletes held ones. OnCall
 * makes the object and announces it to get a handle, and later messages reach OnMessage, which
 * decodes the number and passes it to Run. Run looks the record up with Find, decides whether the
 * user may act, and puts the operation and its event row through one admin change.
 */
#include "SRVChangeItemSyncObject.h"

#include <cctype>

#include "SRVAdminChange.h"
#include "SRVCurrentChangesetTable.h"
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

namespace {

// Anything but the disowning reads as a deletion, which fits both delete methods; a further method
// would need its own word here and in Done.
const char* Verb(std::uint16_t method) {
  return method == CChangeItemSyncObject::kRemoveOwnership ? "disown" : "delete";
}

const char* Done(std::uint16_t method) {
  return method == CChangeItemSyncObject::kRemoveOwnership ? "disowned" : "deleted";
}

}  // namespace

bool CChangeItemSyncObject::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                                   WIRE::CMessage& call) {
  if (call.GetCode() != kMake) {
    return false;
  }
  std::optional<std::uint16_t> handle;
  // The method takes no arguments. With trailing bytes, or with no way to announce, the reply goes
  // out with an empty handle.
  if (call.Reader().AtEnd() && context.announce) {
    handle = context.announce(std::make_shared<CChangeItemSyncObject>(context, repositoryId));
  }
  io.Send(ReplyWithHandle(call, handle));
  return true;
}

void CChangeItemSyncObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  const std::uint16_t method = message.GetCode();
  std::uint8_t status = TStatus::kNotSupported;
  if (method == kDeleteShelveset || method == kRemoveOwnership || method == kDeleteCurrent) {
    // A known method starts out as failed, so a short request, trailing bytes, a missing hub or a
    // store error all answer that, and only an unknown method keeps the not-supported status.
    status = TStatus::kFailed;
    try {
      WIRE::CReader& in = message.Reader();
      const std::uint32_t id = in.GetU32();
      if (in.AtEnd() && m_context.hub != nullptr) {
        status = Run(method, id);
      }
    } catch (const WIRE::EDecodeError& e) {
      io.Note(std::string("held changeset operation: ") + e.what());
    } catch (const EStoreError& e) {
      io.Note(std::string("held changeset operation: ") + e.what());
    }
    io.Note("held changeset operation " + std::to_string(method) + ": status " + std::to_string(status));
  }
  // A caller id of 0 gets no reply, though the operation has been carried out and noted.
  if (message.GetCallerId() != 0) {
    io.Send(ReplyTo(message, status));
  }
}

std::string CChangeItemSyncObject::UserName() const {
  const std::optional<WIRE::TUserRecord> user = CUserTable(m_context.hub->Store().Handle()).Find(m_context.userId);
  return user ? user->name : std::to_string(m_context.userId);
}

CChangeItemSyncObject::TTarget CChangeItemSyncObject::Find(std::uint16_t method, std::uint32_t id) const {
  sqlite3* db = m_context.hub->Store().Handle();
  TTarget target;
  if (method == kDeleteCurrent) {
    // Named before the look-up, because the refusal for an unknown number needs the words as well.
    target.what = "held changeset " + std::to_string(id);
    CStatement row(db, "SELECT user_id, client_name FROM current_changeset WHERE id = ?1 AND repository_id = ?2");
    row.Bind(1, id).Bind(2, m_repositoryId);
    if (row.Step()) {
      target = {true, static_cast<std::uint32_t>(row.Int(0)), row.Text(1), target.what};
    }
    return target;
  }
  CStatement row(db,
                 "SELECT owner_user_id, client_name, kind FROM shelveset WHERE id = ?1 AND repository_id = ?2");
  row.Bind(1, id).Bind(2, m_repositoryId);
  target.what = "shelved changeset " + std::to_string(id);
  if (row.Step()) {
    // Kind 1 is a review changeset and every other kind reads as shelved; the difference shows
    // only in the event text.
    target = {true, static_cast<std::uint32_t>(row.Int(0)), row.Text(1),
              std::string(row.Int(2) == 1 ? "review changeset " : "shelved changeset ") + std::to_string(id)};
  }
  return target;
}

std::uint8_t CChangeItemSyncObject::Run(std::uint16_t method, std::uint32_t id) {
  sqlite3* db = m_context.hub->Store().Handle();
  const TTarget target = Find(method, id);
  const std::string user = UserName();
  // Owner 0 means nobody, so it never counts as a match; a disowned record is left to holders of
  // the changesets right.
  const bool allowed =
      target.found && ((target.owner != 0 && target.owner == m_context.userId) ||
                       (m_context.rights & CRights::kChangesets) != 0);
  CAdminChange change(*m_context.hub);
  std::uint8_t status = TStatus::kOk;
  std::string row;
  if (!target.found) {
    status = TStatus::kFailed;
    row = "Refused: " + user + " may not " + Verb(method) + " " + target.what + ": there is none";
  } else if (!allowed) {
    status = TStatus::kDenied;
    row = "Refused: " + user + " may not " + Verb(method) + " " + target.what + " of '" + target.client + "'";
  } else {
    row = target.what + " " + Done(method) + " by " + user;
    // The text begins with the record's lower-case name: "held changeset 7 deleted by ann" is
    // logged as "Held changeset 7 deleted by ann". The cast is needed because toupper is undefined
    // for negative char values.
    row[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(row[0])));
    if (method == kDeleteCurrent) {
      CCurrentChangesetTable(db).Delete(id);
    } else if (method == kRemoveOwnership) {
      CStatement(db, "UPDATE shelveset SET owner_user_id = 0, owner_workspace_id = 0 WHERE id = ?1").Bind(1, id).Run();
    } else {
      // The number alone is enough here, since Find has already matched it against the repository.
      CStatement(db, "DELETE FROM shelveset_item WHERE shelveset_id = ?1").Bind(1, id).Run();
      CStatement(db, "DELETE FROM shelveset WHERE id = ?1").Bind(1, id).Run();
    }
  }
  // Done, denied and not found all come through here, so each leaves one row.
  change.LogEvent(row, TSystemEvent::Row(user));
  change.Commit();
  return status;
}

}  // namespace KOLVEX::SRV
