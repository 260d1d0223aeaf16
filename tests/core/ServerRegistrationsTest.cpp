// The registrations of a fresh local connection database through the
// registration's own members: IDs in turn, the walk in ascending order, the
// lookup by ID, deletion with the registration's repositories, and the name
// the tree shows.

#include "TempHome.h"
#include "VDBIterator.h"
#include "VDBUserReposRecord.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VRMServerInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace KOLVEX {
namespace {

using VRM::CConnectDB;
using VRM::CServerInfo;

// Builds a registration in memory only. Port and password are the same throughout, so the tests
// differ by host and user. No display name is set, which the test of the shown name depends on.
CServerInfo Registration(const wchar_t* pszHost, const wchar_t* pszUser)
{
  CServerInfo info;
  info.SetServer(pszHost);
  info.SetPort(7001);
  info.SetUser(pszUser);
  info.SetPassword(L"secret");
  return info;
}

// A failed ASSERT_TRUE leaves only this helper and the calling test runs on, so the test reads the
// rows back before it relies on them.
void AddUserRepos(CConnectDB& db, uint32_t nConnectionID, uint32_t nReposID)
{
  // Declared before the iterator, so it is destroyed after it: the iterator never outlives the
  // attachment.
  VRM::CConnectDBAutoAttach attach(&db);
  VDB::CIterator<VDB::TUserReposRecord> it(db.GetUserReposTable(), 0, nullptr);
  VDB::TUserReposRecord row;
  row.ConnectionID = nConnectionID;
  row.ReposID = nReposID;
  row.ReposName = L"repos";
  ASSERT_TRUE(it.Add(&row, false));
}

std::vector<uint32_t> UserReposOf(CConnectDB& db, uint32_t nConnectionID)
{
  VRM::CConnectDBAutoAttach attach(&db);
  VDB::CIterator<VDB::TUserReposRecord> it(db.GetUserReposTable(), 0, nullptr);
  VDB::TUserReposRecord row;
  row.ConnectionID = nConnectionID;
  // The row serves first as the key and then as the buffer the walk reads into, so ConnectionID
  // must be set before this call.
  it.SetKeyFilter(&row, 1, VDB::kftEqual);
  std::vector<uint32_t> aIDs;
  for (bool b = it.GetFirst(&row, false); b; b = it.GetNext(&row, false))
    aIDs.push_back(row.ReposID);
  return aIDs;
}

TEST(ServerRegistrations, AddWalkFindAndDelete)
{
  // Declared before the database, so the database is destroyed while its home directory still
  // stands.
  TEST::CTempHome home;
  CConnectDB db{VCM::CFilePath()};
  // The registrations are never handed a database: they can only reach the one GetDB() returns. If
  // it is not this one, nothing below means anything, so the test stops here with the open error.
  ASSERT_EQ(CConnectDB::GetDB(), &db) << db.GetOpenError().ToUTF8String();

  CServerInfo first = Registration(L"alpha.example", L"alice");
  CServerInfo second = Registration(L"beta.example", L"bob");
  // Only the second registration gets a name before it is added, so the lookup below can tell a
  // stored name from the host shown in its place.
  second.SetDisplayName(L"Beta");
  ASSERT_TRUE(first.Add());
  ASSERT_TRUE(second.Add());
  // Add() puts the new ID into the object it is called on.
  EXPECT_EQ(first.GetConnectionID(), 1u);
  EXPECT_EQ(second.GetConnectionID(), 2u);

  std::vector<std::wstring> aWalked;
  std::vector<uint32_t> aIDs;
  CServerInfo walk;
  for (bool b = walk.GetFirst(); b; b = walk.GetNext())
  {
    aWalked.push_back(walk.GetServer().ToStdWstring());
    aIDs.push_back(walk.GetConnectionID());
  }
  EXPECT_EQ(aIDs, (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(aWalked, (std::vector<std::wstring>{L"alpha.example", L"beta.example"}));

  CServerInfo found;
  ASSERT_TRUE(found.GetByID(2));
  EXPECT_EQ(found.GetServer(), VCM::CString(L"beta.example"));
  EXPECT_EQ(found.GetUser(), VCM::CString(L"bob"));
  EXPECT_EQ(found.GetDisplayName(), VCM::CString(L"Beta"));
  EXPECT_TRUE(found.GetPassword().empty()) << "only the digest is stored";
  CServerInfo unknown;
  // 3 is one past the last ID given and 0 lies before the first.
  EXPECT_FALSE(unknown.GetByID(3));
  EXPECT_FALSE(unknown.GetByID(0));

  AddUserRepos(db, 1, 10);
  AddUserRepos(db, 1, 11);
  AddUserRepos(db, 2, 20);
  // Checked before the deletion, since an empty result afterwards would prove nothing had the rows
  // never been there.
  ASSERT_EQ(UserReposOf(db, 1), (std::vector<uint32_t>{10, 11}));
  EXPECT_TRUE(first.Delete());
  EXPECT_TRUE(UserReposOf(db, 1).empty()) << "its repositories go with it";
  EXPECT_EQ(UserReposOf(db, 2), std::vector<uint32_t>{20}) << "another registration's stay";
  CServerInfo gone;
  EXPECT_FALSE(gone.GetByID(1));
  ASSERT_TRUE(gone.GetFirst());
  // The remaining registration keeps ID 2: a deletion does not renumber, and the walk starts at
  // the lowest ID left.
  EXPECT_EQ(gone.GetConnectionID(), 2u);
  EXPECT_FALSE(gone.GetNext());
  EXPECT_FALSE(first.Delete()) << "deleted once";
}

TEST(ServerRegistrations, TheDisplayNameIsTheHostWhileNoneIsStored)
{
  TEST::CTempHome home;
  CConnectDB db{VCM::CFilePath()};
  ASSERT_EQ(CConnectDB::GetDB(), &db) << db.GetOpenError().ToUTF8String();
  CServerInfo info = Registration(L"127.0.0.1", L"alice");
  // Asked before Add(), so the host stands in for the name without any stored record.
  EXPECT_EQ(info.GetDisplayName(), VCM::CString(L"127.0.0.1"));
  ASSERT_TRUE(info.Add());
  CServerInfo read;
  ASSERT_TRUE(read.GetByID(info.GetConnectionID()));
  EXPECT_EQ(read.GetDisplayName(), VCM::CString(L"127.0.0.1"));
  EXPECT_FALSE(read.IsDefault());
  EXPECT_FALSE(read.IsLocalServer());

  // An update keeps what the registration was stored with.
  read.SetDisplayName(L"Renamed");
  read.SetDefault(true);
  read.SetPort(7002);
  ASSERT_TRUE(read.Update());
  CServerInfo again;
  // Read into a new object, because the one updated still carries the values set on it. Of the
  // three changes only the port, 7002, comes back.
  ASSERT_TRUE(again.GetByID(info.GetConnectionID()));
  EXPECT_EQ(again.GetPort(), 7002);
  EXPECT_EQ(again.GetDisplayName(), VCM::CString(L"127.0.0.1"));
  EXPECT_FALSE(again.IsDefault());
}

TEST(ServerRegistrations, WithoutADatabaseNothingIsStoredOrFound)
{
  TEST::CTempHome home;
  // No test database is alive here, so this also needs each earlier one to have withdrawn itself
  // when it was destroyed.
  ASSERT_EQ(CConnectDB::GetDB(), nullptr);
  CServerInfo info = Registration(L"127.0.0.1", L"alice");
  EXPECT_FALSE(info.Add());
  EXPECT_FALSE(info.GetFirst());
  EXPECT_FALSE(info.GetByID(1));
  EXPECT_FALSE(info.Delete());
}

} // namespace
} // namespace KOLVEX
