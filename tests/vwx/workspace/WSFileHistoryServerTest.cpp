// A workspace file's history over a workspace the local server filled: the
// refresh's own road (the server's stream list, the stream's node factory,
// the server's history) and the merge handed a list of the same entries
// give the same rows, so a table that hands the merge a listed history
// tests what the server's road lists.

#include "../ListedFileHistory.h"
#include "VDBFileRecord.h"
#include "VDBIterator.h"
#include "VROFileHistoryEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VRWWSDatabase.h"
#include "VWXFileHistoryBaseNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXWSFileHistoryNode.h"
#include "WorkspaceNodesFixture.h"

#include <memory>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using namespace VWX;

class WSFileHistoryServerTest : public WorkspaceNodesTest
{
protected:
  uint32_t FileID(const wchar_t* pszName)
  {
    VDB::CIterator<VDB::TFileRecord> it(A().GetDB()->GetFileTable(), 0, nullptr);
    VDB::TFileRecord file;
    for (bool b = it.GetFirst(&file, false); b; b = it.GetNext(&file, false))
      if (file.Name == pszName)
        return file.FileID;
    return 0;
  }

  // The server's history of the file in the workspace's stream, as listed.
  std::vector<VRO::THistoryItem> ServerEntries(uint32_t nFileID)
  {
    std::vector<VRO::THistoryItem> aEntries;
    VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOf(A())->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> history =
      view.IsOk() ? view->GetFileHistoryEnum(DEMO_DEV, nFileID, 0) : VRW::TObjectInvokeRef<VRO::CFileHistoryEnum>();
    VRO::THistoryItem entry;
    unsigned int nAt = 0;
    for (bool b = history.IsOk() && history->GetFirst(entry, nAt); b; b = history->GetNext(entry, nAt))
      aEntries.push_back(entry);
    if (history.IsOk())
      history->Release();
    return aEntries;
  }

  CStreamNodeFactory* WorkspaceStreamFactory()
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOf(A())->GetReposViewOnline();
    VRO::TStream stream;
    if (!view.IsOk() || view->GetStreamEnum() == nullptr || !view->GetStreamEnum()->GetByID(DEMO_DEV, stream))
      return nullptr;
    CStreamNode* pNode = static_cast<CStreamNode*>(m_pRepos->GetStreamNode(stream));
    return pNode != nullptr ? pNode->GetStreamFactory() : nullptr;
  }
};

// A's own revisions (a local one, then A's submit) under B's two newer
// submits: the refresh leads with B's revisions in the conflict colour and
// the merge of the listed entries gives those very rows.
TEST_F(WSFileHistoryServerTest, TheMergeOfTheListedEntriesGivesTheRefreshsRows)
{
  ASSERT_TRUE(Edit(A(), L"a.txt"));
  WriteFile(m_strA + "/a.txt", "a from A\n");
  ASSERT_TRUE(CheckInKept(A(), L"a.txt"));
  WriteFile(m_strA + "/a.txt", "a from A, submitted\n");
  ASSERT_EQ(Submit(A(), L"from A"), 0u);
  ASSERT_TRUE(Update(B()));
  for (const char* pszText : {"a from B once\n", "a from B twice\n"})
  {
    ASSERT_TRUE(Edit(B(), L"a.txt"));
    WriteFile(m_strB + "/a.txt", pszText);
    ASSERT_EQ(Submit(B(), L"from B"), 0u);
  }
  const uint32_t nFileID = FileID(L"a.txt");
  ASSERT_NE(nFileID, 0u);
  CWSFileHistoryNode* pHistory = static_cast<CWSFileHistoryNode*>(
    m_pFactory->GetWSFileHistoryNode(VCM::CFilePath(L"a.txt"), nFileID, static_cast<EImageId>(13)));
  VCM::CArray<CNodePtr> aRefreshed;
  pHistory->DoRefresh(aRefreshed);

  const std::vector<VRO::THistoryItem> aEntries = ServerEntries(nFileID);
  ASSERT_GE(aEntries.size(), 4u);
  ASSERT_GE(aRefreshed.GetCount(), 2);
  for (int n = 0; n < 2; ++n)
  {
    ASSERT_EQ(aRefreshed[n].GetType(), NODE_TYPE_FILE_HISTORY_REV) << n;
    EXPECT_EQ(static_cast<CFileHistoryBaseNode*>(static_cast<CNode*>(aRefreshed[n]))->GetRecord().nRevision,
              aEntries[n].nRevision)
      << "B's revisions, newest first";
    EXPECT_EQ(pHistory->GetChildListItemColourEnum(aRefreshed[n]), 4) << n;
    EXPECT_EQ(static_cast<int>(pHistory->GetChildListImage(aRefreshed[n], false)), 8) << n;
  }
  // Then the own rows: A's submit, A's local revision, the revision A got.
  std::vector<int> aTypes;
  for (int n = 0; n < aRefreshed.GetCount(); ++n)
    aTypes.push_back(aRefreshed[n].GetType());
  EXPECT_EQ(aTypes, (std::vector<int>{NODE_TYPE_FILE_HISTORY_REV, NODE_TYPE_FILE_HISTORY_REV,
                                      NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV, NODE_TYPE_WS_FILE_HISTORY_LOCAL_REV,
                                      NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV}));

  CStreamNodeFactory* pStreams = WorkspaceStreamFactory();
  ASSERT_NE(pStreams, nullptr);
  VCM::CArray<CNodePtr> aMerged;
  pHistory->MergeRows(pStreams, VRW::TObjectInvokeRef<VRO::CFileHistoryEnum>(new CListedHistory(aEntries)), aMerged);
  ASSERT_EQ(aMerged.GetCount(), aRefreshed.GetCount());
  for (int n = 0; n < aMerged.GetCount(); ++n)
    EXPECT_EQ(static_cast<CNode*>(aMerged[n]), static_cast<CNode*>(aRefreshed[n])) << "the same row at " << n;
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
