// Puts arbitrary bytes into the Properties blob of a registration in the
// local connection database, as a damaged or hand-edited file would hold
// them, and loads the registrations back. A blob that does not decode may
// only make its registration unreadable; one that loads must store again
// and load to the same registration (a digest only for a password login),
// keeping the keys the client does not know.

#include "FuzzFault.h"
#include "TempHome.h"
#include "VRMConnectDB.h"
#include "VRMServerInfo.h"
#include "VRMServerInfoStore.h"

#include <wx/init.h>

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using namespace KOLVEX;
using VRM::CConnectDB;
using VRM::CServerInfo;
using VRM::CServerInfoStore;

struct THarness
{
  THarness() : db(VCM::CFilePath())
  {
    FUZZ::AbortOnToolkitAssert();
    if (CConnectDB::GetDB() != &db)
      FUZZ::Fault("the connection database does not open");
    // Each input rewrites one row; waiting for the disk would be all the
    // time spent.
    sqlite3_exec(db.GetHandle(), "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    CServerInfo info;
    info.SetServer(L"vc.example.org");
    info.SetPort(7001);
    info.SetUser(L"alice");
    info.SetClient(L"desk");
    info.SetPassword(L"secret");
    if (!CServerInfoStore::Add(info) || !CServerInfoStore::Add(info))
      FUZZ::Fault("the registrations cannot be added");
  }

  void PutBlob(const uint8_t* pData, size_t nSize)
  {
    sqlite3_stmt* pStatement = nullptr;
    sqlite3_prepare_v2(db.GetHandle(), "UPDATE \"connection\" SET \"Properties\" = ?1 WHERE \"ConnectionID\" = 1",
                       -1, &pStatement, nullptr);
    // An empty blob would bind as null, which no stored row holds.
    sqlite3_bind_blob(pStatement, 1, nSize > 0 ? pData : reinterpret_cast<const uint8_t*>(""),
                      static_cast<int>(nSize), SQLITE_TRANSIENT);
    if (sqlite3_step(pStatement) != SQLITE_DONE)
      FUZZ::Fault("the blob cannot be written");
    sqlite3_finalize(pStatement);
  }

  wxInitializer tToolkit;
  TEST::CTempHome tHome;
  CConnectDB db;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
  static THarness s_harness;
  s_harness.PutBlob(pData, nSize);

  // The walk over the registrations, as the client's list makes it.
  CServerInfo walked;
  for (bool bMore = CServerInfoStore::GetFirst(walked); bMore; bMore = CServerInfoStore::GetNext(walked))
  {
  }
  CServerInfo first;
  if (!CServerInfoStore::GetByID(1, first))
    return 0;
  if (!CServerInfoStore::Update(first))
    FUZZ::Fault("a registration that loads does not store again");
  CServerInfo again;
  if (!CServerInfoStore::GetByID(1, again))
    FUZZ::Fault("a registration stored again does not load");
  // Only password logins keep a digest: storing drops one any other kind
  // held.
  CServerInfo expected = first;
  if (first.GetAuthKind() != CServerInfo::AUTH_PASSWORD)
    expected.SetPasswordDigest(CServerInfo::TDigest{});
  if (!(again == expected))
    FUZZ::Fault("a registration stored again loads differently");
  return 0;
}
