// A workspace folder's listing over a workspace the local server filled:
// the file nodes take their revisions, heads and state bits from it, so a
// file that another user submitted shows as out of date once the server's
// status is asked.

#include "VROReposViewProxy.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "WorkspaceNodesFixture.h"

#include <memory>

namespace KOLVEX {
namespace TEST {
namespace {

using namespace VWX;

class WorkspaceListingServerTest : public WorkspaceNodesTest
{
protected:
  CMappingFolderNode* Root() { return static_cast<CMappingFolderNode*>(m_pFactory->GetMappingNode()); }
  // The controlled file node of that name among the root's children.
  CMappingFileNode* ListedFile(const wchar_t* pszName)
  {
    VCM::CArray<CNodePtr> aChildren;
    Root()->DoRefreshEx(aChildren);
    for (int i = 0; i < aChildren.GetCount(); ++i)
    {
      CMappingFileNode* pFile = static_cast<CMappingFileNode*>(CMappingFileNodePtr(aChildren[i]));
      if (pFile != nullptr && pFile->GetPath().GetLastItem() == pszName)
        return pFile;
    }
    return nullptr;
  }
  void SubmitFromB(const std::string& strText)
  {
    ASSERT_TRUE(Edit(B(), L"a.txt"));
    WriteFile(m_strB + "/a.txt", strText);
    ASSERT_EQ(Submit(B(), L"from B"), 0u);
  }
};

TEST_F(WorkspaceListingServerTest, AFileTwoSubmitsBehindShowsItsRevisionOverTheHead)
{
  CMappingFileNode* pFile = ListedFile(L"a.txt");
  ASSERT_NE(pFile, nullptr);
  const uint32_t nRevision = pFile->GetFile().nRevision;
  ASSERT_GT(nRevision, 0u);
  const int nUpToDateImage = static_cast<int>(pFile->GetTreeImage(false));

  SubmitFromB("a from B once\n");
  SubmitFromB("a from B twice\n");
  EXPECT_TRUE(Root()->RefreshServerStatus(true));
  ASSERT_EQ(ListedFile(L"a.txt"), pFile) << "the same node, updated";

  VCM::CString strExpected;
  strExpected.DoFormatUnicode(L"%u/%u", nRevision, nRevision + 2);
  EXPECT_EQ(pFile->GetRevisionColTxt(), strExpected);
  EXPECT_EQ(static_cast<int>(pFile->GetTreeImage(false)), 10);
  EXPECT_NE(nUpToDateImage, 10);
  EXPECT_EQ(pFile->GetToolTip(), L"File has been changed on the server");
  EXPECT_EQ(pFile->GetListItemColourEnum(), 5);

  // Checked out: the check-out's picture and colour win.
  ASSERT_TRUE(Edit(A(), L"a.txt"));
  pFile = ListedFile(L"a.txt");
  ASSERT_NE(pFile, nullptr);
  EXPECT_EQ(static_cast<int>(pFile->GetTreeImage(false)), 12);
  EXPECT_EQ(pFile->GetListItemColourEnum(), 4);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
