// The client host name of a registration, which names this client to the
// server: recorded when the registration is added, kept with its row, and
// taken once from the machine for a row of a table made before the field.

#include "OlderTableFile.h"
#include "TempHome.h"
#include "VCMFilePath.h"
#include "VRMConnectDB.h"
#include "VRMServerInfo.h"
#include "VRMServerInfoStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

using namespace KOLVEX;
using VRM::CConnectDB;
using VRM::CServerInfo;
using VRM::CServerInfoStore;

namespace {

// The name as the row holds it; "<no row>" without the row.
std::string StoredHost(CConnectDB& db, uint32_t nID)
{
  sqlite3_stmt* pStatement = nullptr;
  sqlite3_prepare_v2(db.GetHandle(), "SELECT \"ClientHostName\" FROM \"connection\" WHERE \"ConnectionID\" = ?1", -1,
                     &pStatement, nullptr);
  sqlite3_bind_int64(pStatement, 1, nID);
  std::string strHost = "<no row>";
  if (sqlite3_step(pStatement) == SQLITE_ROW)
    strHost = reinterpret_cast<const char*>(sqlite3_column_text(pStatement, 0));
  sqlite3_finalize(pStatement);
  return strHost;
}

void PutHost(CConnectDB& db, uint32_t nID, const std::string& strHost)
{
  sqlite3_stmt* pStatement = nullptr;
  sqlite3_prepare_v2(db.GetHandle(), "UPDATE \"connection\" SET \"ClientHostName\" = ?1 WHERE \"ConnectionID\" = ?2",
                     -1, &pStatement, nullptr);
  sqlite3_bind_text(pStatement, 1, strHost.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(pStatement, 2, nID);
  EXPECT_EQ(sqlite3_step(pStatement), SQLITE_DONE);
  sqlite3_finalize(pStatement);
}

uint32_t AddRegistration(const wchar_t* pszHost)
{
  CServerInfo info;
  info.SetServer(L"vc.example.org");
  info.SetUser(L"alice");
  info.SetClientHostName(pszHost);
  EXPECT_TRUE(CServerInfoStore::Add(info));
  return info.GetConnectionID();
}

std::string Machine()
{
  return CServerInfo::GetMachineHostName().ToUTF8String();
}

} // namespace

TEST(ClientHostName, ARegistrationKeepsTheNameItWasAddedWith)
{
  TEST::CTempHome home;
  CConnectDB db{VCM::CFilePath()};
  ASSERT_EQ(CConnectDB::GetDB(), &db) << db.GetOpenError().ToUTF8String();
  ASSERT_FALSE(Machine().empty());
  const struct
  {
    const char* pszCase;
    const wchar_t* pszGiven;
    std::string strStored;
  } cases[] = {{"none given: the machine's", L"", Machine()}, {"one given", L"given.example", "given.example"}};
  for (const auto& test : cases)
  {
    SCOPED_TRACE(test.pszCase);
    const uint32_t nID = AddRegistration(test.pszGiven);
    EXPECT_EQ(StoredHost(db, nID), test.strStored);
    CServerInfo read;
    ASSERT_TRUE(read.GetByID(nID));
    EXPECT_EQ(read.GetKeptClientHostName().ToUTF8String(), test.strStored);
  }

  // What the row holds wins over the machine's name, and an update of a
  // registration that lacks one keeps the row's.
  const uint32_t nID = AddRegistration(L"");
  PutHost(db, nID, "kept.example");
  CServerInfo read;
  ASSERT_TRUE(read.GetByID(nID));
  EXPECT_EQ(read.GetClientHostName().ToUTF8String(), "kept.example");
  read.SetClientHostName(VCM::CString());
  read.SetPort(7002);
  ASSERT_TRUE(read.Update());
  EXPECT_EQ(StoredHost(db, nID), "kept.example");
  ASSERT_TRUE(read.GetByID(nID));
  EXPECT_EQ(read.GetPort(), 7002) << "the update itself was stored";
}

TEST(ClientHostName, ARowOfAnOlderTableTakesTheMachinesNameOnceAndKeepsIt)
{
  TEST::CTempHome home;
  const VCM::CString strPath = CConnectDB::GetDefaultPath();
  {
    CConnectDB db{VCM::CFilePath()};
    AddRegistration(L"");
    AddRegistration(L"");
  }
  // The table as it was before the field: without it and its catalogue row.
  TEST::DropStoredField(strPath, "connection", "ClientHostName");

  CConnectDB db{VCM::CFilePath()};
  ASSERT_EQ(CConnectDB::GetDB(), &db) << db.GetOpenError().ToUTF8String();
  EXPECT_EQ(StoredHost(db, 1), "") << "the field added with an unset value";
  CServerInfo first;
  ASSERT_TRUE(first.GetByID(1));
  EXPECT_TRUE(first.GetKeptClientHostName().empty());
  EXPECT_EQ(first.GetClientHostName().ToUTF8String(), Machine());
  EXPECT_EQ(StoredHost(db, 1), Machine()) << "stored at its first use";

  // Taken once: a later load keeps the row's name, whatever the machine's is.
  PutHost(db, 1, "earlier.example");
  ASSERT_TRUE(first.GetByID(1));
  EXPECT_EQ(first.GetClientHostName().ToUTF8String(), "earlier.example");
  EXPECT_EQ(StoredHost(db, 1), "earlier.example");

  // A row that took a name after this registration was loaded gives it.
  CServerInfo second;
  ASSERT_TRUE(second.GetByID(2));
  PutHost(db, 2, "other.example");
  EXPECT_EQ(second.GetClientHostName().ToUTF8String(), "other.example");
  EXPECT_EQ(StoredHost(db, 2), "other.example");

  // Without a database the name is the machine's, kept in memory.
  db.CloseDB();
  CServerInfo loose;
  loose.SetConnectionID(3);
  EXPECT_EQ(loose.GetClientHostName().ToUTF8String(), Machine());
}
