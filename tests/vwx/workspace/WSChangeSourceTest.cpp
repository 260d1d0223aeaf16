// The change details of a workspace file's annotate: the checked-out edits
// as the user's own "New" change, an own revision as "local/N" with its
// row's time, a number without a row as the default change, and a server
// changeset as the repository describes it.

#include "ChangeFixture.h"
#include "VCMStringPool.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMServerInfo.h"
#include "VROChangeEnum.h"
#include "VRWWSDatabase.h"
#include "VWAFileDataGeneratorHelperWS.h"

#include <ctime>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

std::string Text(const VCM::CStringRef& ref)
{
  return ref.GetString().ToUTF8String();
}

class WSChangeSourceTest : public ChangeTest
{};

TEST_F(WSChangeSourceTest, NewLocalMissingAndServerChangesAreEachDescribedFromWhereTheyLive)
{
  const uint32_t nID = FileID(A(), L"", L"a.txt");
  ASSERT_NE(nID, 0u);
  VRW::CWSDatabase& db = *A().GetDB();
  VDB::TFileRecord file;
  file.FileID = nID;
  {
    VDB::CIterator<VDB::TFileRecord> it(db.GetFileTable(), 0, nullptr);
    ASSERT_TRUE(it.GetEqual(&file, false));
  }
  // Own revisions 2 and 3 beside the download, made here at known times.
  for (uint32_t nTime : {1600000002u, 1600000003u})
  {
    VDB::TFileRevRecord bytes;
    bytes.Type = VDB::TFileRevRecord::TYPE_LOCAL;
    bytes.Time = nTime;
    db.AddOwnRevision(file, bytes, 0);
  }
  db.Update(db.GetFileTable(), file);
  ASSERT_EQ(file.OwnRevision, 3u);
  VRM::CServerInfo info = A().GetConnection()->GetServerInfo();
  const std::string strLocal = info.GetUser().ToUTF8String() + "@" + info.GetClientHostName().ToUTF8String();
  const std::string strWorkspace = A().GetName().ToUTF8String();
  // The server's own record of the changeset that wrote the held revision.
  VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOf(A())->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view->EnumSubmittedChange(file.ChangesetID, 0, VCM::CString());
  VRO::TChange server;
  ASSERT_TRUE(changes.IsOk() && changes->GetFirst(server));

  struct TCase
  {
    unsigned int nChangeID;
    unsigned int nRevision;
    unsigned int nWantedID;
    std::string strName;
    std::string strClient;
    std::string strDescription;
    std::string strStream;
    int64_t nTime; // -1: now
  };
  const std::vector<TCase> aCases = {
    {0, 0, 0, "New", strLocal, "New edits which have not been checked in", strWorkspace, -1},
    {0, 3, 0, "local/3", strLocal, "Local revision 3", strWorkspace, 1600000003},
    {0, 2, 0, "local/2", strLocal, "Local revision 2", strWorkspace, 1600000002},
    {0, 9, 0, "", "", "", "", 0},
    {file.ChangesetID, 1, file.ChangesetID, wxString(server.pszID).utf8_string(),
     wxString(server.pszClientName).utf8_string(), wxString(server.pszDescription).utf8_string(), "demo_dev",
     server.oTimestamp.GetUTC()},
  };
  VWA::CFileDataGeneratorHelperWS source(VRW::TObjectRef<VRW::CWorkspace>(&A()), nID);
  VCM::CStringPool pool;
  for (const TCase& each : aCases)
  {
    SCOPED_TRACE(std::to_string(each.nChangeID) + "/" + std::to_string(each.nRevision));
    const int64_t nBefore = static_cast<int64_t>(time(nullptr));
    const VWA::TChange change = source.GetChangeInfo(each.nChangeID, each.nRevision, pool);
    const int64_t nAfter = static_cast<int64_t>(time(nullptr));
    EXPECT_EQ(change.nChangeID, each.nWantedID);
    EXPECT_EQ(Text(change.oName), each.strName);
    EXPECT_EQ(Text(change.oClient), each.strClient);
    EXPECT_EQ(Text(change.oDescription), each.strDescription);
    EXPECT_EQ(Text(change.oStream), each.strStream);
    EXPECT_EQ(Text(change.oExtraText), "");
    if (each.nTime < 0)
    {
      EXPECT_GE(change.oTimestamp.GetUTC(), nBefore);
      EXPECT_LE(change.oTimestamp.GetUTC(), nAfter);
    }
    else
      EXPECT_EQ(change.oTimestamp.GetUTC(), each.nTime);
  }
  EXPECT_FALSE(server.pszClientName.IsEmpty()) << "the server names who submitted";
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
