#include "SRVAdminMethods.h"

#include "SRVAccessTable.h"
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
    default: return "Database statistics cleared";
  }
}

// Entry by entry, so a count the peer made up only runs out of bytes.
CRepositoryTable::TAccessList ReadList(WIRE::CReader& in, bool& tooLong) {
  const std::uint32_t count = in.GetU32();
  tooLong = tooLong || count > CAccessTable::kMaxEntries;
  CRepositoryTable::TAccessList entries;
  for (std::uint32_t i = 0; i < count && !tooLong; ++i) {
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
  std::uint8_t status = TStatus::kDenied;
  if ((m_user.rights & RightFor(code)) != 0) {
    try {
      WIRE::CReader& in = call.Reader();
      status = maintenance              ? Maintenance(code)
               : code == kPluginRequest ? PluginRequest(io, in)
               : code == kAddRepository ? AddRepository(io, in)
                                        : DeleteRepository(io, in);
    } catch (const WIRE::EDecodeError& e) {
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
    done = !m_hub.IsBackupRunning();
    m_hub.SetBackupRunning(true);
  } else if (code == kEndBackup) {
    done = m_hub.IsBackupRunning();
    m_hub.SetBackupRunning(false);
  }
  m_hub.LogEvent(MaintenanceRow(code, done), TSystemEvent::Row(m_user.name));
  return done ? TStatus::kOk : TStatus::kFailed;
}

std::uint8_t CAdminMethods::PluginRequest(ISessionIo& io, WIRE::CReader& in) {
  const std::uint32_t id = in.GetU32();
  const std::uint16_t request = in.GetU16();
  std::string name;
  if (request > 1 || !CPluginTable(m_hub.Store().Handle()).SetRunning(id, request == 1, name)) {
    io.Note("plug-in request " + std::to_string(request) + " for plug-in " + std::to_string(id) + " refused");
    return TStatus::kFailed;
  }
  m_hub.LogEvent("Plug-in '" + name + (request == 1 ? "' started" : "' stopped"), TSystemEvent::Row(m_user.name));
  m_hub.Notify(&io, TNotification::kPlugins, TNotification::kChanged, id);
  return TStatus::kOk;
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
  repository.second = tooLong ? CRepositoryTable::TAccessList() : ReadList(in, tooLong);
  CRepositoryTable table(m_hub.Store().Handle());
  if (tooLong || !in.AtEnd() || repository.name.empty() ||
      table.ListSizeWith(repository.name) > WIRE::CFrame::kMaxLengthField) {
    return TStatus::kFailed;
  }
  const std::optional<std::uint32_t> id = table.Create(repository);
  if (!id) {
    io.Note("repository '" + repository.name + "' exists already");
    return TStatus::kFailed;
  }
  WIRE::CPropertySet row = TSystemEvent::Row(m_user.name);
  row.SetU16(TSystemEvent::kKeyType, TSystemEvent::kReposCreated);
  row.SetText(TSystemEvent::kKeyRepository, repository.name);
  m_hub.LogEvent("Repository '" + repository.name + "' created", row);
  m_hub.BroadcastRepositories();
  m_hub.Notify(&io, TNotification::kRepositories, TNotification::kAdded, *id);
  WIRE::CPropertySet event = TSystemEvent::Of(TSystemEvent::kReposCreated);
  event.SetText(TSystemEvent::kKeyRepository, repository.name);
  m_hub.Publish(event);
  return TStatus::kOk;
}

// The name must be the repository's: a stale view never deletes another.
std::uint8_t CAdminMethods::DeleteRepository(ISessionIo& io, WIRE::CReader& in) {
  const std::uint32_t id = in.GetU32();
  const std::string name = in.GetString();
  CRepositoryTable table(m_hub.Store().Handle());
  const auto found = table.Find(id);
  if (!found || found->name != name) {
    io.Note("no repository " + std::to_string(id) + " named '" + name + "'");
    return TStatus::kFailed;
  }
  table.Delete(id);
  WIRE::CPropertySet row = TSystemEvent::Row(m_user.name);
  row.SetU16(TSystemEvent::kKeyType, TSystemEvent::kReposDeleted);
  row.SetText(TSystemEvent::kKeyRepository, name);
  m_hub.LogEvent("Repository '" + name + "' deleted", row);
  m_hub.BroadcastRepositories();
  m_hub.Notify(&io, TNotification::kRepositories, TNotification::kDeleted, id);
  WIRE::CPropertySet event = TSystemEvent::Of(TSystemEvent::kReposDeleted);
  event.SetText(TSystemEvent::kKeyRepository, name);
  m_hub.Publish(event);
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
