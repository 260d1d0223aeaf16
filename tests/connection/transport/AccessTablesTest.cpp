// The user access words and the global access tables the server sends
// after login and the permission questions answered from them, on a socket
// pair whose other end plays the server: user 0 for everyone, a user's own entry, group entries through
// the group enumeration, and counts the message cannot hold.

#include "AllocationProbe.h"
#include "TransportFixture.h"
#include "VDBPermission.h"
#include "VROStreamDataUser.h"

#include <gtest/gtest.h>

using namespace KOLVEX;
using namespace KOLVEX::TEST;

namespace {

const uint16_t GROUPS = 9;
const uint16_t FILE_TABLE = 20;
const uint16_t STREAM_TABLE = 21;
const VDB::TPermission ASKED = static_cast<VDB::TPermission>(0x4);
// Bit 0x1 of an entry's word: its ID names a group.
const uint32_t GROUP = 0x1;
// More than one poll's reading and dispatch asks for at once; far less than
// any table sized from the count.
const size_t MOST_BYTES_A_POLL_TAKES = 256 * 1024;

// A table the server sends and whether it grants the asked right.
struct TRow
{
  const char* pszName;
  std::vector<std::pair<uint32_t, uint32_t>> aEntries;
  bool bHave;
};

class AccessTablesTest : public CSocketPairTest
{
protected:
  void SetUp() override
  {
    CSocketPairTest::SetUp();
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
  }
  void TearDown() override
  {
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
    CSocketPairTest::TearDown();
  }

  void SendUserID(uint32_t nUser) { PeerSend(UserAccessMessage(nUser, 0, 0x100)); }
  void SendTable(uint16_t nCode, const std::vector<std::pair<uint32_t, uint32_t>>& aEntries)
  {
    VCM::CBuffer msg = Message(0, nCode);
    msg.Add(static_cast<uint32_t>(aEntries.size()));
    for (const auto& entry : aEntries)
    {
      msg.Add(entry.first);
      msg.Add(entry.second);
    }
    PeerSend(msg);
  }
  // The group enumeration on its handle, with one group and its members.
  void SendGroups(uint32_t nGroup, const std::vector<uint32_t>& aMembers)
  {
    VCM::CBuffer create = Message(0, 6);
    create.Add(GROUPS);
    create.Add(static_cast<uint8_t>(5));
    PeerSend(create);
    VCM::CBuffer announce = Message(0, 9);
    announce.Add(GROUPS);
    PeerSend(announce);
    Poll();
    VCM::CBuffer record = Message(GROUPS, 0);
    record.Add(nGroup);
    record.Add(VCM::CString(L"devs"));
    record.Add(VCM::CString(L""));
    record.Add(static_cast<uint16_t>(aMembers.size()));
    for (uint32_t nMember : aMembers)
      record.Add(nMember);
    PeerSend(record);
    PeerSend(Message(GROUPS, 1));
  }
  bool Have(uint16_t nCode)
  {
    return nCode == FILE_TABLE ? m_tConnection->HaveFolderPermission(ASKED)
                               : m_tConnection->HaveStreamPermission(ASKED);
  }
  int FetchesOfGroups()
  {
    int n = 0;
    for (const TBytes& frame : PeerFrames())
    {
      VCM::CBuffer msg;
      std::copy(frame.begin() + 2, frame.end(), msg.GetWritePtr(frame.size() - 2));
      n += msg.GetHandle() == GROUPS && msg.GetMsgCode() == 0 ? 1 : 0;
    }
    return n;
  }
};

TEST_F(AccessTablesTest, EntriesApplyToEveryoneToTheUserOrToGroupsHoldingTheUser)
{
  const TRow aRows[] = {
    {"everyone", {{0, 0x4}}, true},
    {"another user", {{7, 0x4}}, false},
    {"the user", {{9, 0x6}}, true},
    {"other bits only", {{0, 0x3}, {9, 0x8}}, false},
    {"no entries", {}, false},
  };
  for (uint16_t nCode : {FILE_TABLE, STREAM_TABLE})
  {
    for (const TRow& row : aRows)
    {
      SCOPED_TRACE(std::string(row.pszName) + (nCode == FILE_TABLE ? " (file)" : " (stream)"));
      SendUserID(9);
      SendTable(nCode, row.aEntries);
      Poll();
      EXPECT_EQ(m_tConnection->GetUserID(), 9u);
      EXPECT_EQ(Have(nCode), row.bHave);
    }
  }
}

TEST_F(AccessTablesTest, AGroupEntryAppliesOnlyWhenTheGroupHoldsTheUser)
{
  for (uint16_t nCode : {FILE_TABLE, STREAM_TABLE})
  {
    SCOPED_TRACE(nCode);
    TearDown();
    SetUp();
    SendUserID(9);
    SendTable(nCode, {{5, GROUP | 0x4}, {6, GROUP | 0x4}});
    Poll();
    SendGroups(5, {3, 9});
    EXPECT_TRUE(Have(nCode));
    EXPECT_TRUE(Have(nCode));
    EXPECT_EQ(FetchesOfGroups(), 1);

    SendUserID(3);
    SendTable(nCode, {{6, GROUP | 0x4}});
    Poll();
    EXPECT_FALSE(Have(nCode));
  }
}

// An entry's bit 0x1 alone says whether its ID names a group or a user,
// as on the server: a user and a group may bear the same number.
TEST_F(AccessTablesTest, TheGroupBitDecidesWhetherAnEntryNamesAUserOrAGroup)
{
  // User 9 belongs to group 5; group 9 does not hold user 9. The first row
  // asks for the group list.
  const TRow aRows[] = {
    {"a group entry of a group holding the user", {{5, GROUP | 0x4}}, true},
    {"the user's own entry", {{9, 0x4}}, true},
    {"a user entry whose id is a group holding the user", {{5, 0x4}}, false},
    {"a group entry whose id is the user's", {{9, GROUP | 0x4}}, false},
    {"everyone, with or without the bit", {{0, GROUP | 0x4}}, true},
    {"the group bit alone is no right", {{5, GROUP}, {9, GROUP}}, false},
  };
  for (uint16_t nCode : {FILE_TABLE, STREAM_TABLE})
  {
    TearDown();
    SetUp();
    SendUserID(9);
    bool bGroupsSent = false;
    for (const TRow& row : aRows)
    {
      SCOPED_TRACE(std::string(row.pszName) + (nCode == FILE_TABLE ? " (file)" : " (stream)"));
      SendTable(nCode, row.aEntries);
      Poll();
      // The group list, sent once, answers the fetch of the first question
      // that needs it.
      if (!bGroupsSent)
        SendGroups(5, {3, 9});
      bGroupsSent = true;
      EXPECT_EQ(Have(nCode), row.bHave);
    }
  }
}

TEST_F(AccessTablesTest, WithoutAGroupEnumerationAGroupEntryDoesNotApply)
{
  SendUserID(9);
  SendTable(FILE_TABLE, {{5, GROUP | 0x4}});
  Poll();
  EXPECT_FALSE(m_tConnection->HaveFolderPermission(ASKED));
}

TEST_F(AccessTablesTest, ACountBeyondTheMessageKeepsTheOldTableAndGoesOffline)
{
  SendTable(FILE_TABLE, {{0, 0x4}});
  SendTable(STREAM_TABLE, {{0, 0x4}});
  Poll();
  VCM::CBuffer msg = Message(0, FILE_TABLE);
  msg.Add(static_cast<uint32_t>(0xFFFFFFFF));
  msg.Add(static_cast<uint32_t>(1));
  msg.Add(static_cast<uint32_t>(2));
  PeerSend(msg);
  {
    WIRE::TEST::CAllocationProbe probe;
    EXPECT_THROW(Poll(), EBaseException);
    EXPECT_LT(probe.LargestRequest(), MOST_BYTES_A_POLL_TAKES);
  }
  EXPECT_EQ(m_tProxy.m_nGoOffline, 1);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0].rfind(L"Handled exception during message dispatch (", 0), 0u);
  ASSERT_EQ(m_tConnection->GetAccessUsers().GetCount(), 1);
  EXPECT_EQ(m_tConnection->GetAccessPermissions()[0], 0x4u);
  EXPECT_EQ(m_tConnection->GetStreamAccessUsers().GetCount(), 1);
}

TEST_F(AccessTablesTest, EachBitOfTheStreamDataWordSetsItsOwnRightOnly)
{
  struct TRow
  {
    uint32_t nWord;
    uint32_t nRights;
  };
  const TRow aRows[] = {
    {0x1800000, VRO::TStreamDataUser::RIGHT_TASK_ADMIN | VRO::TStreamDataUser::RIGHT_PROJECT_ADMIN},
    {0x100000, VRO::TStreamDataUser::RIGHT_PROJECT_USER},
    {0x4000000, VRO::TStreamDataUser::RIGHT_TASK_USER},
    {0x10000000, VRO::TStreamDataUser::RIGHT_TASK_CREATOR},
    {0xEA6FFFFF, 0},
  };
  for (const TRow& row : aRows)
  {
    SCOPED_TRACE(row.nWord);
    EXPECT_EQ(m_tConnection->GetStreamDataUser(row.nWord).nRights, row.nRights);
  }
}

} // namespace

namespace {

TEST_F(AccessTablesTest, UserAccessBelowIssueServersWarnsAndClearsTheIssueBit)
{
  struct TRow
  {
    int nYear;
    int nRevision;
    uint32_t nConnectionAccess;
    size_t nWarnings;
  };
  for (const TRow& row : {TRow{2005, 3, 0x001, 1}, TRow{2005, 4, 0x101, 0}})
  {
    SCOPED_TRACE(row.nRevision);
    m_tProxy.m_aWarnings.clear();
    m_tProxy.m_aUserAccess.clear();
    m_tProxy.m_aConnectionAccess.clear();
    m_tProxy.m_nYear = row.nYear;
    m_tProxy.m_nRevision = row.nRevision;
    PeerSend(UserAccessMessage(42, 0x7, 0x101));
    Poll();
    EXPECT_EQ(m_tConnection->GetUserID(), 42u);
    EXPECT_EQ(m_tConnection->GetUserAccess(), 0x7u);
    EXPECT_EQ(m_tConnection->GetConnectionAccessWord(), row.nConnectionAccess);
    EXPECT_EQ(m_tProxy.m_aUserAccess, std::vector<unsigned int>{0x7});
    EXPECT_EQ(m_tProxy.m_aConnectionAccess, std::vector<unsigned int>{row.nConnectionAccess});
    ASSERT_EQ(m_tProxy.m_aWarnings.size(), row.nWarnings);
    if (row.nWarnings > 0)
    {
      EXPECT_EQ(m_tProxy.m_aWarnings[0], VCM::CString(L"You must upgrade the server for issue support"));
    }
  }
}

} // namespace
