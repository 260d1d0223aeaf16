// The local connection database: a private file, registrations that keep a
// digest and never the password, and the thread attachment.

#include "TempHome.h"
#include "VCMFilePath.h"
#include "WarningCollector.h"
#include "VCMSHA1Digest.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VRMServerInfo.h"
#include "VRMServerInfoStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace KOLVEX;
using VRM::CConnectDB;
using VRM::CServerInfo;
using VRM::CServerInfoStore;

namespace {

// The whole file as raw bytes. A file that cannot be opened gives an empty string, so a caller
// that looks for the absence of something must check for that first.
std::string ReadFile(const VCM::CString& strPath)
{
  std::ifstream file(strPath.ToUTF8String(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

unsigned int ModeOf(const VCM::CString& strPath)
{
  // A failed stat gives 0xFFFF, which no mode masked with 0777 can equal, so a missing file fails
  // the comparison instead of passing it.
  struct stat info;
  return ::stat(strPath.ToUTF8String().c_str(), &info) == 0 ? (info.st_mode & 0777) : 0xFFFF;
}

// A full registration that differs between calls only in its authentication kind. It has no
// connection ID of its own yet; Add gives it one.
CServerInfo Registration(int nKind)
{
  CServerInfo info;
  info.SetServer(L"vc.example.org");
  info.SetPort(7001);
  info.SetAuthKind(nKind);
  info.SetUser(L"alice");
  info.SetClient(L"desk");
  info.SetPassword(L"secret");
  info.SetUseSecure(true);
  info.SetAutoConnect(true);
  VCM::CIdentity::TBytes aIdentity;
  // Each byte of the identity differs from its neighbours, so a shifted or shortened copy does not
  // compare equal.
  for (size_t i = 0; i < aIdentity.size(); ++i)
    aIdentity[i] = static_cast<uint8_t>(i + 1);
  info.SetServerIdentity(VCM::CIdentity(aIdentity));
  return info;
}

TEST(ConnectDB, PrivateFileAndRegistrationsWithoutPasswords)
{
  TEST::CTempHome home;
  VCM::CString strPath = CConnectDB::GetDefaultPath();
  // The digest covers the user name followed directly by the password: "alice" and "secret" make 5
  // + 6 = 11 bytes, with no separator or closing zero.
  VCM::CSHA1Digest::TDigest expected = VCM::CSHA1Digest::Of("alicesecret", 11);
  uint32_t anIDs[4] = {};
  {
    // An empty path opens the database at the default path, which is why strPath can be examined
    // below.
    CConnectDB db{VCM::CFilePath()};
    ASSERT_EQ(CConnectDB::GetDB(), &db) << db.GetOpenError().ToUTF8String();
    EXPECT_EQ(ModeOf(strPath), 0600u);
    for (int nKind = 0; nKind < 4; ++nKind)
    {
      CServerInfo info = Registration(nKind);
      ASSERT_TRUE(CServerInfoStore::Add(info));
      anIDs[nKind] = info.GetConnectionID();
    }
    // IDs count up from 1 in a new database, in the order of adding, so kind 0 has ID 1 and kind 3
    // has ID 4.
    EXPECT_EQ(anIDs[0], 1u);
    EXPECT_EQ(anIDs[3], 4u);

    CServerInfo read;
    ASSERT_TRUE(CServerInfoStore::GetByID(anIDs[0], read));
    EXPECT_EQ(read.GetServer(), VCM::CString(L"vc.example.org"));
    EXPECT_EQ(read.GetPort(), 7001);
    EXPECT_EQ(read.GetAuthKind(), 0);
    EXPECT_TRUE(read.GetUseSecure());
    EXPECT_TRUE(read.GetAutoConnect());
    EXPECT_EQ(read.GetServerIdentity(), Registration(0).GetServerIdentity());
    EXPECT_EQ(read.GetPasswordDigest(), expected);
    EXPECT_TRUE(read.GetPassword().empty()) << "the password is never stored";

    // A Unix password and the other kinds keep no digest.
    CServerInfo unix;
    ASSERT_TRUE(CServerInfoStore::GetByID(anIDs[3], unix));
    EXPECT_EQ(unix.GetPasswordDigest(), CServerInfo::TDigest{});

    // Update goes through the registration's own hook.
    read.SetPort(7002);
    // The registration was loaded from its row and so has no password. Updating it must not be
    // taken as a change to an empty password, which would replace the digest.
    read.SetConnectionAccess(0x2000);
    EXPECT_TRUE(read.Update());
    CServerInfo walked;
    int nCount = 0;
    for (bool b = CServerInfoStore::GetFirst(walked); b; b = CServerInfoStore::GetNext(walked))
      ++nCount;
    EXPECT_EQ(nCount, 4);
    // The walk starts with ID 1, the row just updated, so its new port and access are found here.
    ASSERT_TRUE(CServerInfoStore::GetFirst(walked));
    EXPECT_EQ(walked.GetPort(), 7002);
    EXPECT_EQ(walked.GetConnectionAccess(), 0x2000u);
    EXPECT_EQ(walked.GetPasswordDigest(), expected) << "an update without the password keeps the digest";

    EXPECT_TRUE(CServerInfoStore::Delete(unix));
    EXPECT_FALSE(CServerInfoStore::GetByID(anIDs[3], unix));
    // The database is closed before the end of the scope on purpose: the registration read from it
    // outlives it, and its Update then has to fail.
    db.CloseDB();
    EXPECT_EQ(CConnectDB::GetDB(), nullptr);
    EXPECT_FALSE(read.Update()) << "nothing stores once the database is closed";
  }
  std::string strBytes = ReadFile(strPath);
  // The searches for the password below would also succeed on an empty string, so the file must be
  // shown to have been read.
  ASSERT_FALSE(strBytes.empty());
  EXPECT_EQ(strBytes.find("secret"), std::string::npos);
  // The password as two-byte characters, low byte first, in case it was stored as wide text. The
  // length is passed explicitly because the zero bytes would end a C string after the first
  // letter.
  const char aUTF16[] = {'s', 0, 'e', 0, 'c', 0, 'r', 0, 'e', 0, 't', 0};
  EXPECT_EQ(strBytes.find(std::string(aUTF16, sizeof(aUTF16))), std::string::npos);
  // Finding the digest's raw bytes also shows that the searches above looked at a file that holds
  // the registrations.
  EXPECT_NE(strBytes.find(std::string(expected.begin(), expected.end())), std::string::npos) << "the digest is";
}

// The Properties blob of a row as stored, and put over it.
std::string Blob(CConnectDB& db, uint32_t nID)
{
  // Reads the row by SQL, past the store, so a blob the store cannot decode is still returned. A
  // missing row gives "<no row>", which differs from an empty blob.
  sqlite3_stmt* pStatement = nullptr;
  sqlite3_prepare_v2(db.GetHandle(), "SELECT \"Properties\" FROM \"connection\" WHERE \"ConnectionID\" = ?1", -1,
                     &pStatement, nullptr);
  sqlite3_bind_int64(pStatement, 1, nID);
  std::string strBlob = "<no row>";
  // The bytes belong to the statement and are valid only until it is finalized, so they are copied
  // before that. Parameters count from 1 but result columns from 0.
  if (sqlite3_step(pStatement) == SQLITE_ROW)
    strBlob.assign(static_cast<const char*>(sqlite3_column_blob(pStatement, 0)),
                   static_cast<size_t>(sqlite3_column_bytes(pStatement, 0)));
  sqlite3_finalize(pStatement);
  return strBlob;
}

void PutBlob(CConnectDB& db, uint32_t nID, const std::string& strBlob)
{
  sqlite3_stmt* pStatement = nullptr;
  sqlite3_prepare_v2(db.GetHandle(), "UPDATE \"connection\" SET \"Properties\" = ?1 WHERE \"ConnectionID\" = ?2",
                     -1, &pStatement, nullptr);
  // The size is passed, so zero bytes inside the blob are kept, and SQLITE_TRANSIENT has SQLite
  // take its own copy.
  sqlite3_bind_blob(pStatement, 1, strBlob.data(), static_cast<int>(strBlob.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(pStatement, 2, nID);
  // An UPDATE that matches no row also ends with SQLITE_DONE, so this checks that the statement
  // ran, not that the row exists.
  EXPECT_EQ(sqlite3_step(pStatement), SQLITE_DONE);
  sqlite3_finalize(pStatement);
}

// A registration whose Properties do not decode (each way a blob can be
// damaged) is passed over with one warning naming its server; the ones
// after it are listed, and its row is left as it was.
TEST(ConnectDB, ADamagedRegistrationIsSkippedWithAWarningAndKept)
{
  // The lengths are given where the bytes need it: a single zero byte written as a plain literal
  // would become an empty string.
  const std::string aDamaged[] = {std::string("\xFF\xFF\xFF", 3), std::string("garbage that is no property set"),
                                  std::string(1, '\0')};
  for (const std::string& strDamaged : aDamaged)
  {
    SCOPED_TRACE(strDamaged);
    TEST::CTempHome home;
    CConnectDB db{VCM::CFilePath()};
    ASSERT_EQ(CConnectDB::GetDB(), &db) << db.GetOpenError().ToUTF8String();
    const wchar_t* apszServers[] = {L"first.example.org", L"second.example.org", L"third.example.org"};
    for (const wchar_t* pszServer : apszServers)
    {
      CServerInfo info = Registration(0);
      info.SetServer(pszServer);
      ASSERT_TRUE(CServerInfoStore::Add(info));
    }
    // The middle of three rows is damaged, so the walk must both keep what comes before it and go
    // on to what follows.
    PutBlob(db, 2, strDamaged);
    TEST::CWarningCollector warnings;
    for (int nWalk = 0; nWalk < 2; ++nWalk)
    {
      std::vector<std::string> aListed;
      CServerInfo walked;
      for (bool b = CServerInfoStore::GetFirst(walked); b; b = CServerInfoStore::GetNext(walked))
        aListed.push_back(walked.GetServer().ToUTF8String());
      EXPECT_EQ(aListed, (std::vector<std::string>{"first.example.org", "third.example.org"}));
    }
    // Counted before the lookup by ID below, so only the two walks can have added to it.
    ASSERT_EQ(warnings.m_astrWarnings.size(), 1u) << "once, though the list was walked twice";
    EXPECT_NE(warnings.m_astrWarnings[0].find("'second.example.org'"), std::string::npos) << warnings.m_astrWarnings[0];
    CServerInfo second;
    EXPECT_FALSE(CServerInfoStore::GetByID(2, second));
    EXPECT_EQ(Blob(db, 2), strDamaged) << "the damaged row is kept as it was";
  }
}

TEST(ConnectDB, ALooserFileIsTightened)
{
  TEST::CTempHome home;
  VCM::CString strPath = CConnectDB::GetDefaultPath();
  {
    CConnectDB db{VCM::CFilePath()};
  }
  // The first database object is gone by now, so the wider mode is met by a fresh open, which has
  // to bring it back to 0600.
  ASSERT_EQ(::chmod(strPath.ToUTF8String().c_str(), 0644), 0);
  CConnectDB db{VCM::CFilePath()};
  EXPECT_EQ(ModeOf(strPath), 0600u);
  EXPECT_EQ(CConnectDB::GetDB(), &db);
}

TEST(ConnectDB, AttachmentEndsWithItsScope)
{
  TEST::CTempHome home;
  CConnectDB db{VCM::CFilePath()};
  // Opening a database does not attach it: GetDB would give it here, but GetAttached gives null
  // until an attachment is made.
  EXPECT_EQ(CConnectDB::GetAttached(), nullptr);
  {
    VRM::CConnectDBAutoAttach outer(&db);
    EXPECT_EQ(CConnectDB::GetAttached(), &db);
    {
      // The end of the inner attachment must put back what was attached before it, not simply
      // clear it, or the outer scope would lose its database.
      VRM::CConnectDBAutoAttach inner(&db);
      EXPECT_EQ(CConnectDB::GetAttached(), &db);
    }
    EXPECT_EQ(CConnectDB::GetAttached(), &db) << "attachments nest";
  }
  EXPECT_EQ(CConnectDB::GetAttached(), nullptr);
  VRM::CConnectDBAutoAttach none(nullptr);
  EXPECT_EQ(CConnectDB::GetAttached(), nullptr);
}

} // namespace

// The default server is one registration of the database: marking another
// takes the mark from the first, and a registration that is not stored
// changes nothing.
TEST(ConnectDB, OneDefaultServerPerDatabase)
{
  TEST::CTempHome home;
  CConnectDB db{VCM::CFilePath()};
  ASSERT_EQ(CConnectDB::GetDB(), &db) << db.GetOpenError().ToUTF8String();
  CServerInfo aInfos[3] = {Registration(0), Registration(0), Registration(0)};
  for (CServerInfo& info : aInfos)
    ASSERT_TRUE(info.Add());
  // One character per stored registration in walk order, '1' for a default, so "010" means that
  // only the second is marked. It reads the rows, not the objects in aInfos.
  auto Defaults = [] {
    std::string strMarks;
    CServerInfo walked;
    for (bool b = walked.GetFirst(); b; b = walked.GetNext())
      strMarks += walked.IsDefault() ? '1' : '0';
    return strMarks;
  };
  EXPECT_EQ(Defaults(), "000");
  ASSERT_TRUE(aInfos[1].SetAsDefault());
  EXPECT_TRUE(aInfos[1].IsDefault());
  EXPECT_EQ(Defaults(), "010");
  ASSERT_TRUE(aInfos[2].SetAsDefault());
  EXPECT_EQ(Defaults(), "001");
  ASSERT_TRUE(aInfos[2].SetAsDefault()) << "again changes nothing";
  EXPECT_EQ(Defaults(), "001");

  CServerInfo gone = Registration(0);
  // An ID that no row has. The call must fail before it takes the mark from the present default,
  // as the "001" below confirms.
  gone.SetConnectionID(99);
  EXPECT_FALSE(gone.SetAsDefault());
  EXPECT_FALSE(gone.IsDefault());
  EXPECT_FALSE(CServerInfo().SetAsDefault()) << "never stored";
  EXPECT_EQ(Defaults(), "001");

  // An update keeps the mark as stored.
  CServerInfo read;
  ASSERT_TRUE(read.GetByID(aInfos[2].GetConnectionID()));
  // The object says it is not the default while its row says it is. The row wins, so the mark is
  // moved by SetAsDefault or by adding a new default, not by Update.
  read.SetDefault(false);
  read.SetPort(7003);
  ASSERT_TRUE(CServerInfoStore::Update(read));
  EXPECT_EQ(Defaults(), "001");

  CServerInfo added = Registration(0);
  // The mark set before Add is honoured: the fourth row gets it and the third loses it in the same
  // call.
  added.SetDefault(true);
  ASSERT_TRUE(added.Add());
  EXPECT_EQ(Defaults(), "0001") << "a new default takes the mark";
  db.CloseDB();
  EXPECT_FALSE(aInfos[0].SetAsDefault()) << "no open database";
}
