#include "VRMServerInfoStore.h"

#include "VCMPropertyValue.h"
#include "VCMSHA1Digest.h"
#include "VCMUserWarning.h"
#include "VDBDatabaseError.h"
#include "VDBIterator.h"
#include "VDBTransaction.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VRMServerInfo.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRM {

namespace {

const int STORE_TIMEOUT_MS = 60000;

typedef VDB::TConnectionRecord TRecord;

bool IsZero(const CServerInfo::TDigest& digest)
{
  return std::all_of(digest.begin(), digest.end(), [](uint8_t b) { return b == 0; });
}

// The digest to keep for password authentication: of the password given
// while the client runs, else the one kept before.
bool DigestOf(const CServerInfo& info, CServerInfo::TDigest& digest)
{
  if (info.GetAuthKind() != CServerInfo::AUTH_PASSWORD)
    return false;
  if (!info.GetPassword().empty())
  {
    VCM::CSHA1Digest sha1;
    std::string strUser = info.GetUser().ToUTF8String();
    std::string strPassword = info.GetPassword().ToUTF8String();
    sha1.Update(strUser.data(), strUser.size());
    sha1.Update(strPassword.data(), strPassword.size());
    std::fill(strPassword.begin(), strPassword.end(), '\0');
    digest = sha1.Final();
    return true;
  }
  digest = info.GetPasswordDigest();
  return !IsZero(digest);
}

// A registration's identifier and server as stored, read without the
// fields that may not decode.
struct TRawRow
{
  uint32_t nID = 0;
  VCM::CString strServer;
};

bool NextRawRow(CConnectDB& db, uint32_t nFromID, TRawRow& row)
{
  sqlite3_stmt* pRaw = db.AcquireStatement(
    "SELECT \"ConnectionID\", \"Server\" FROM \"connection\" WHERE \"ConnectionID\" >= ?1 "
    "ORDER BY \"ConnectionID\" LIMIT 1",
    nullptr);
  std::unique_ptr<sqlite3_stmt, std::function<void(sqlite3_stmt*)>> statement(
    pRaw, [&db](sqlite3_stmt* p) { db.ReleaseStatement(p); });
  sqlite3_bind_int64(pRaw, 1, static_cast<sqlite3_int64>(nFromID));
  if (sqlite3_step(pRaw) != SQLITE_ROW)
    return false;
  row.nID = static_cast<uint32_t>(sqlite3_column_int64(pRaw, 0));
  const unsigned char* pszServer = sqlite3_column_text(pRaw, 1);
  row.strServer = VCM::CString(wxString::FromUTF8(pszServer != nullptr ? reinterpret_cast<const char*>(pszServer) : ""));
  return true;
}

// Whether that row fails to decode again: a failure of the database
// itself (a lock, a full disk) ends the walk instead.
bool IsDamaged(CConnectDB& db, uint32_t nID)
{
  try
  {
    VDB::CIterator<TRecord> it(db.GetConnectionTable(), 0, nullptr);
    TRecord record;
    record.ConnectionID = nID;
    it.GetEqual(&record, false);
    return false;
  }
  catch (const VDB::EDatabaseError&)
  {
    return true;
  }
}

// Once per registration and database file in a process: the list is
// walked again at every refresh.
void WarnDamaged(CConnectDB& db, const TRawRow& row, const VDB::EDatabaseError& failure)
{
  static std::mutex s_mutex;
  static std::set<std::pair<std::wstring, uint32_t>> s_setWarned;
  {
    const std::lock_guard<std::mutex> lock(s_mutex);
    if (!s_setWarned.emplace(db.GetPath().ToStdWstring(), row.nID).second)
      return;
  }
  VCM::CUserWarning::Say(
    wxString::Format(L"The registration of server '%s' cannot be read and is left out (%s). It is kept in %s as it is.",
                     row.strServer.wc_str(), failure.GetErrorMessage().wc_str(), db.GetPath().wc_str()));
}

template <class F>
bool InTransaction(F work)
{
  CConnectDB* pDB = CConnectDB::GetDB();
  if (pDB == nullptr)
    return false;
  CConnectDBAutoAttach attach(pDB);
  try
  {
    VDB::CTransaction transaction(pDB, STORE_TIMEOUT_MS);
    if (!work(*pDB, transaction))
      return false;
    transaction.Commit();
    return true;
  }
  catch (const VDB::EDatabaseError&)
  {
    return false;
  }
}

// The row of that ID becomes the one default server of the table. The rows
// to change are gathered first, so that no update moves the walk.
bool MarkOnlyDefault(VDB::CIterator<TRecord>& it, uint32_t nDefaultID)
{
  TRecord record;
  std::vector<uint32_t> aChanged;
  for (bool bFound = it.GetFirst(&record, false); bFound; bFound = it.GetNext(&record, false))
  {
    if ((record.DefaultServer != 0) != (record.ConnectionID == nDefaultID))
      aChanged.push_back(record.ConnectionID);
  }
  for (uint32_t nID : aChanged)
  {
    record.ConnectionID = nID;
    if (!it.GetEqual(&record, true))
      return false;
    record.DefaultServer = nID == nDefaultID ? 1 : 0;
    if (!it.Update(&record, false))
      return false;
  }
  return true;
}

// The stored row of the registration, read for a change in one
// transaction; false when it is not stored or the change fails.
template <class F>
bool ChangeRow(const CServerInfo& info, F change)
{
  return info.GetConnectionID() != 0 && InTransaction([&](CConnectDB& db, VDB::CTransaction& transaction) {
           VDB::CIterator<TRecord> it(db.GetConnectionTable(), 0, &transaction);
           TRecord record;
           record.ConnectionID = info.GetConnectionID();
           return it.GetEqual(&record, true) && change(it, record);
         });
}

} // namespace

void CServerInfoStore::ToRecord(const CServerInfo& info, TRecord& record)
{
  record.ConnectionID = info.GetConnectionID();
  record.Server = info.GetServer();
  record.UserName = info.GetUser();
  record.ClientName = info.GetClient();
  record.Port = info.GetPort();
  record.UseSecure = info.GetUseSecure() ? 1 : 0;
  record.AutoConnect = info.GetAutoConnect() ? 1 : 0;
  record.AutoConnectAfterFailure = info.GetAutoConnectAfterFailure() ? 1 : 0;
  record.ConnectionAccess = info.GetConnectionAccess();
  record.Properties.SetInt(TRecord::propAuthenticationKind, info.GetAuthKind());
  const VCM::CIdentity::TBytes& aIdentity = info.GetServerIdentity().GetBytes();
  record.Properties.SetRaw(TRecord::propServerIdentity, VCM::CProperties::TValue(aIdentity.begin(), aIdentity.end()));
  record.Properties.SetBool(TRecord::propAutoConnectSDK, info.GetAutoConnectSDK());
  if (!info.GetKeptClientHostName().empty())
    record.ClientHostName = info.GetKeptClientHostName();
  CServerInfo::TDigest digest;
  if (DigestOf(info, digest))
    record.Properties.SetRaw(TRecord::propPasswordDigest, VCM::CProperties::TValue(digest.begin(), digest.end()));
  else
    record.Properties.Remove(TRecord::propPasswordDigest);
}

void CServerInfoStore::FromRecord(const TRecord& record, CServerInfo& info)
{
  info.SetConnectionID(record.ConnectionID);
  info.SetServer(record.Server);
  info.SetUser(record.UserName);
  info.SetClient(record.ClientName);
  info.SetPort(record.Port);
  info.SetUseSecure(record.UseSecure != 0);
  info.SetAutoConnect(record.AutoConnect != 0);
  info.SetAutoConnectAfterFailure(record.AutoConnectAfterFailure != 0);
  info.SetConnectionAccess(record.ConnectionAccess);
  info.SetDisplayName(record.DisplayName);
  info.SetLocalServer(record.LocalServer != 0);
  info.SetDefault(record.DefaultServer != 0);
  info.SetClientHostName(record.ClientHostName);
  int32_t nKind = CServerInfo::AUTH_PASSWORD;
  record.Properties.GetInt(TRecord::propAuthenticationKind, nKind);
  info.SetAuthKind(nKind);
  bool bSDK = false;
  record.Properties.GetBool(TRecord::propAutoConnectSDK, bSDK);
  info.SetAutoConnectSDK(bSDK);

  VCM::CIdentity::TBytes aIdentity{};
  const std::optional<VCM::CPropertyValue> pIdentity = record.Properties.GetRaw(TRecord::propServerIdentity);
  if (pIdentity && pIdentity->size() == aIdentity.size())
    std::copy(pIdentity->begin(), pIdentity->end(), aIdentity.begin());
  info.SetServerIdentity(VCM::CIdentity(aIdentity));

  CServerInfo::TDigest digest{};
  const std::optional<VCM::CPropertyValue> pDigest = record.Properties.GetRaw(TRecord::propPasswordDigest);
  if (pDigest && pDigest->size() == digest.size())
    std::copy(pDigest->begin(), pDigest->end(), digest.begin());
  info.SetPasswordDigest(digest);
  info.SetPassword(VCM::CString());
}

bool CServerInfoStore::Add(CServerInfo& info)
{
  if (info.GetKeptClientHostName().empty())
    info.SetClientHostName(CServerInfo::GetMachineHostName());
  uint32_t nID = 0;
  bool bAdded = InTransaction([&](CConnectDB& db, VDB::CTransaction& transaction) {
    VDB::CIterator<TRecord> it(db.GetConnectionTable(), 0, &transaction);
    TRecord record;
    nID = it.GetLast(&record, true) ? record.ConnectionID + 1 : 1;
    if (nID == 0)
      return false;
    record = TRecord();
    ToRecord(info, record);
    record.ConnectionID = nID;
    // Only a new registration takes these; an update keeps them as stored.
    record.DisplayName = info.GetDisplayName() == info.GetServer() ? VCM::CString() : info.GetDisplayName();
    record.LocalServer = info.IsLocalServer() ? 1 : 0;
    record.DefaultServer = info.IsDefault() ? 1 : 0;
    if (!it.Add(&record, false))
      return false;
    // A new default takes the mark from the one before.
    return record.DefaultServer == 0 || MarkOnlyDefault(it, nID);
  });
  if (bAdded)
    info.SetConnectionID(nID);
  return bAdded;
}

bool CServerInfoStore::Update(CServerInfo& info)
{
  return ChangeRow(info, [&](VDB::CIterator<TRecord>& it, TRecord& record) {
    ToRecord(info, record);
    return it.Update(&record, false);
  });
}

bool CServerInfoStore::KeepClientHostName(CServerInfo& info)
{
  return ChangeRow(info, [&](VDB::CIterator<TRecord>& it, TRecord& record) {
    if (!record.ClientHostName.empty())
    {
      info.SetClientHostName(record.ClientHostName);
      return true;
    }
    record.ClientHostName = info.GetKeptClientHostName();
    return it.Update(&record, false);
  });
}

bool CServerInfoStore::SetAsDefault(const CServerInfo& info)
{
  const uint32_t nDefaultID = info.GetConnectionID();
  return nDefaultID != 0 && InTransaction([&](CConnectDB& db, VDB::CTransaction& transaction) {
           VDB::CIterator<TRecord> it(db.GetConnectionTable(), 0, &transaction);
           TRecord record;
           record.ConnectionID = nDefaultID;
           return it.GetEqual(&record, false) && MarkOnlyDefault(it, nDefaultID);
         });
}

bool CServerInfoStore::Delete(const CServerInfo& info)
{
  return info.GetConnectionID() != 0 && InTransaction([&](CConnectDB& db, VDB::CTransaction& transaction) {
           VDB::CIterator<TRecord> it(db.GetConnectionTable(), 0, &transaction);
           TRecord record;
           record.ConnectionID = info.GetConnectionID();
           if (!it.Delete(&record))
             return false;
           VDB::CIterator<VDB::TUserReposRecord> repos(db.GetUserReposTable(), 0, &transaction);
           VDB::TUserReposRecord row;
           row.ConnectionID = info.GetConnectionID();
           repos.SetKeyFilter(&row, 1, VDB::kftEqual);
           while (repos.GetFirst(&row, true))
             repos.Delete(&row);
           VDB::CIterator<VDB::TMappingRecord> mappings(db.GetMappingTable(), 1, &transaction);
           VDB::TMappingRecord mapping;
           mapping.ConnectionID = info.GetConnectionID();
           mappings.SetKeyFilter(&mapping, 1, VDB::kftEqual);
           while (mappings.GetFirst(&mapping, true))
             mappings.Delete(&mapping);
           return true;
         });
}

bool CServerInfoStore::Load(uint32_t nFromID, bool bExact, CServerInfo& info)
{
  CConnectDB* pDB = CConnectDB::GetDB();
  if (pDB == nullptr)
    return false;
  CConnectDBAutoAttach attach(pDB);
  for (uint32_t nID = nFromID;;)
  {
    try
    {
      return LoadOne(*pDB, nID, bExact, info);
    }
    catch (const VDB::EDatabaseError& failure)
    {
      TRawRow row;
      if (bExact || !NextRawRow(*pDB, nID, row) || !IsDamaged(*pDB, row.nID))
        return false;
      WarnDamaged(*pDB, row, failure);
      if (row.nID == UINT32_MAX)
        return false;
      nID = row.nID + 1;
    }
  }
}

bool CServerInfoStore::LoadOne(CConnectDB& db, uint32_t nFromID, bool bExact, CServerInfo& info)
{
  VDB::CIterator<TRecord> it(db.GetConnectionTable(), 0, nullptr);
  TRecord record;
  record.ConnectionID = nFromID;
  if (!(bExact ? it.GetEqual(&record, false) : it.GetGTE(&record, false)))
    return false;
  FromRecord(record, info);
  return true;
}

bool CServerInfoStore::GetFirst(CServerInfo& info)
{
  return Load(0, false, info);
}

bool CServerInfoStore::GetNext(CServerInfo& info)
{
  return info.GetConnectionID() != UINT32_MAX && Load(info.GetConnectionID() + 1, false, info);
}

bool CServerInfoStore::GetByID(uint32_t nServerID, CServerInfo& info)
{
  return Load(nServerID, true, info);
}

} // namespace VRM
} // namespace KOLVEX
