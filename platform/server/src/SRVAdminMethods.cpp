/*
 * Answers administration calls: OnCall picks out the codes it handles, checks the user's right,
 * runs the matching method and sends its status as the reply. A method that changes the store
 * opens a CAdminChange, makes its changes, logs the event, queues what clients are to hear and
 * commits; returning before Commit drops all of it. The queued callbacks run inside Commit, so
 * they go out before the caller's own reply is sent.
 */
#include "SRVAdminMethods.h"

#include "SRVAccessTable.h"
#include "SRVAdminChange.h"
#include "SRVFaultSwitch.h"
#include "SRVNotification.h"
#include "SRVPluginTable.h"
#include "SRVReply.h"
#include "SRVRepositoryTable.h"
#include "SRVRights.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVSystemEvent.h"
#include "kolvex/wire/WIREDecodeError.h"

namespace KOLVEX::SRV {

namespace {

// The texts of the event-log rows, by method.
const char* MaintenanceRow(std::uint16_t code, bool done) {
  switch (code) {
    case CAdminMethods::kTruncateLog: return "Log truncated";
    case CAdminMethods::kBeginBackup: return done ? "Backup begun" : "Backup not begun: one is running";
    case CAdminMethods::kEndBackup: return done ? "Backup ended" : "Backup not ended: none is running";
    case CAdminMethods::kMakeSnapshots: return "Snapshots made";
    case CAdminMethods::kWriteStats: return "Database statistics written";
    // Stands for kClearStats, the one maintenance code without a case; OnCall lets no others
    // through to here.
    default: return "Database statistics cleared";
  }
}

// Entry by entry, so a count the peer made up only runs out of bytes.
CRepositoryTable::TAccessList ReadList(WIRE::CReader& in, bool& tooLong) {
  const std::uint32_t count = in.GetU32();
  // The flag is only ever raised, so one flag can serve several lists. Above the limit no entry is
  // read, which leaves the reader just behind the count and whatever follows unreadable.
  tooLong = tooLong || count > CAccessTable::kMaxEntries;
  CRepositoryTable::TAccessList entries;
  for (std::uint32_t i = 0; i < count && !tooLong; ++i) {
    // The user is read in a statement of its own because C++ leaves the order of evaluating two
    // arguments open, and two reads in one call could swap user and permission.
    const std::uint32_t user = in.GetU32();
    entries.emplace_back(user, in.GetU32());
  }
  return entries;
}

}  // namespace

std::uint32_t CAdminMethods::RightFor(std::uint16_t code) const {
  switch (code) {
    case kPluginRequest: return CRights::kPlugins;
    case kAddRepository:
    case kDeleteRepository: return CRights::kRepositories;
    default: return CRights::kMaintenance;
  }
}

bool CAdminMethods::OnCall(ISessionIo& io, WIRE::CMessage& call) {
  const std::uint16_t code = call.GetCode();
  const bool maintenance = code == kTruncateLog || code == kBeginBackup || code == kEndBackup ||
                           code == kMakeSnapshots || code == kWriteStats || code == kClearStats;
  if (!maintenance && code != kPluginRequest && code != kAddRepository && code != kDeleteRepository) {
    return false;
  }
  // Stays the answer when the right is missing; the payload is then not read at all.
  std::uint8_t status = TStatus::kDenied;
  if ((m_user.rights & RightFor(code)) != 0) {
    try {
      const CFaultSwitch::CScope faults(code);
      WIRE::CReader& in = call.Reader();
      status = maintenance              ? Maintenance(code)
               : code == kPluginRequest ? PluginRequest(io, in)
               : code == kAddRepository ? AddRepository(io, in)
                                        : DeleteRepository(io, in);
    } catch (const WIRE::EDecodeError& e) {
      // Both handlers turn the exception into a failed status, so the caller still gets a reply.
      // By then unwinding has destroyed the method's CAdminChange, and without its Commit nothing
      // stays.
      io.Note("method " + std::to_string(code) + ": the payload does not decode: " + e.what());
      status = TStatus::kFailed;
    } catch (const EStoreError& e) {
      io.Note("method " + std::to_string(code) + ": " + e.what());
      status = TStatus::kFailed;
    }
  }
  io.Note("method " + std::to_string(code) + ": status " + std::to_string(status));
  io.Send(ReplyTo(call, status));
  return true;
}

std::uint8_t CAdminMethods::Maintenance(std::uint16_t code) {
  bool done = true;
  if (code == kBeginBackup) {
    // Beginning needs no backup running, ending needs one. A refused request still writes its row,
    // with the refusal as text, and only the status tells the caller that it failed.
    done = !m_hub.IsBackupRunning();
  } else if (code == kEndBackup) {
    done = m_hub.IsBackupRunning();
  }
  CAdminChange change(m_hub);
  change.LogEvent(MaintenanceRow(code, done), TSystemEvent::Row(m_user.name));
  change.Commit();
  // Set after the commit, so a commit that throws leaves the flag as it was. For a refused request
  // this writes the value the flag already has.
  if (code == kBeginBackup || code == kEndBackup) {
    m_hub.SetBackupRunning(code == kBeginBackup);
  }
  return done ? TStatus::kOk : TStatus::kFailed;
}

std::uint8_t CAdminMethods::PluginRequest(ISessionIo& io, WIRE::CReader& in) {
  const std::uint32_t id = in.GetU32();
  const std::uint16_t request = in.GetU16();
  std::string name;
  CAdminChange change(m_hub);
  // Only 0 (stop) and 1 (start) reach the table; the test on the left keeps a larger value from
  // being taken for a stop. The name filled in here goes into the event row below.
  if (request > 1 || !CPluginTable(m_hub.Store().Handle()).SetRunning(id, request == 1, name)) {
    io.Note("plug-in request " + std::to_string(request) + " for plug-in " + std::to_string(id) + " refused");
    return TStatus::kFailed;
  }
  change.LogEvent("Plug-in '" + name + (request == 1 ? "' started" : "' stopped"), TSystemEvent::Row(m_user.name));
  change.Then([this, &io, id] { m_hub.Notify(&io, TNotification::kPlugins, TNotification::kChanged, id); });
  change.Commit();
  return TStatus::kOk;
}

// The event-log row of a repository created (2) or deleted (3), and what
// the clients hear once it is committed: 11 to all, 16 to the others, 19 to
// those that asked for events.
void CAdminMethods::RepositoryChanged(CAdminChange& change, ISessionIo& io, std::uint16_t type,
                                      const std::string& name, std::uint32_t id) {
  const bool created = type == TSystemEvent::kReposCreated;
  WIRE::CPropertySet row = TSystemEvent::Row(m_user.name);
  row.SetU16(TSystemEvent::kKeyType, type);
  row.SetText(TSystemEvent::kKeyRepository, name);
  change.LogEvent("Repository '" + name + (created ? "' created" : "' deleted"), row);
  // Name, type and id are captured by value, as this runs later, from Commit. The session is held
  // by reference, so the change must be committed before the call that brought it returns.
  change.Then([this, &io, type, name, id, created] {
    m_hub.BroadcastRepositories();
    m_hub.Notify(&io, TNotification::kRepositories, created ? TNotification::kAdded : TNotification::kDeleted, id);
    WIRE::CPropertySet event = TSystemEvent::Of(type);
    event.SetText(TSystemEvent::kKeyRepository, name);
    m_hub.Publish(event);
  });
}

std::uint8_t CAdminMethods::AddRepository(ISessionIo& io, WIRE::CReader& in) {
  CRepositoryTable::TNewRepository repository;
  repository.name = in.GetString();
  repository.initialProject = in.GetString();
  repository.trackIssues = in.GetU8() != 0;
  repository.createProject = in.GetU8() != 0;
  repository.option3 = in.GetU8() != 0;
  repository.issueRefFormat = in.GetString();
  bool tooLong = false;
  repository.users = ReadList(in, tooLong);
  // After an overlong first list the reader stands inside that list's entries, so a second read
  // would take them for a count.
  repository.second = tooLong ? CRepositoryTable::TAccessList() : ReadList(in, tooLong);
  CRepositoryTable table(m_hub.Store().Handle());
  // All checks come before the transaction is opened. The last one refuses a name with which the
  // repository list would no longer fit a frame's length field.
  if (tooLong || !in.AtEnd() || repository.name.empty() ||
      table.ListSizeWith(repository.name) > WIRE::CFrame::kMaxLengthField) {
    return TStatus::kFailed;
  }
  CAdminChange change(m_hub);
  const std::optional<std::uint32_t> id = table.Create(repository);
  if (!id) {
    io.Note("repository '" + repository.name + "' exists already");
    return TStatus::kFailed;
  }
  RepositoryChanged(change, io, TSystemEvent::kReposCreated, repository.name, *id);
  change.Commit();
  return TStatus::kOk;
}

// The name must be the repository's: a stale view never deletes another.
std::uint8_t CAdminMethods::DeleteRepository(ISessionIo& io, WIRE::CReader& in) {
  const std::uint32_t id = in.GetU32();
  const std::string name = in.GetString();
  CRepositoryTable table(m_hub.Store().Handle());
  CAdminChange change(m_hub);
  // Looked up inside the transaction that deletes, so the name is checked against the same state
  // of the store the deletion works on.
  const auto found = table.Find(id);
  if (!found || found->name != name) {
    io.Note("no repository " + std::to_string(id) + " named '" + name + "'");
    return TStatus::kFailed;
  }
  table.Delete(id);
  RepositoryChanged(change, io, TSystemEvent::kReposDeleted, name, id);
  change.Commit();
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
