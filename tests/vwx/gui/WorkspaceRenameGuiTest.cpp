// The renames of the four kinds of workspace items against the local
// server: the name typed into the question, the warnings of the names
// refused, what reaches the disk and the workspace's listing, and what is
// renewed afterwards.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VROFileEnum.h"
#include "VRWWorkspace.h"
#include "VWXItemRename.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "WorkspaceItemNodes.h"
#include "WorkspaceItemsFixture.h"

#include <wx/dialog.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CNode;

const unsigned int ID_RENAME = 20165;
// The workspace changes of the repository, which every rename needs.
const std::vector<std::string> WITH_CHANGES = {"--repository", "demo:0x82"};

bool ListsFolder(TTwoUsers& t, const wchar_t* pszParent, const wchar_t* pszName)
{
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = t.wsA.GetObject()->GetFileEnum(pszParent, false, 2);
  for (int i = 0; files.IsOk() && i < files->GetFolderCount(); ++i)
  {
    if (files->GetFolder(i).strName == VCM::CString(pszName))
      return true;
  }
  return false;
}

bool ListsFile(TTwoUsers& t, const wchar_t* pszParent, const wchar_t* pszName)
{
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = t.wsA.GetObject()->GetFileEnum(pszParent, false, 2);
  VRO::CFileEnum::TEntry entry;
  return files.IsOk() && files->GetFileByName(pszName, entry);
}

// Whether the folder node lists a child of that name, once the idle
// passes have run the deferred refreshes: a refresh of the folder since
// the name appeared on disk.
bool FolderLists(CNode* pFolder, const wchar_t* pszName)
{
  int nPasses = 0;
  IdleUntil([&nPasses] { return ++nPasses > 5; });
  // By the item's path: a node renamed in place keeps the name it was
  // made with.
  const VCM::CArray<VWX::CNodePtr>& aChildren = pFolder->GetChildren();
  for (int j = 0; j < aChildren.GetCount(); ++j)
  {
    VWX::CFolderItemNode* pItem = dynamic_cast<VWX::CFolderItemNode*>(static_cast<CNode*>(aChildren[j]));
    if (pItem != nullptr && pItem->GetPath().GetLastItem() == VCM::CString(pszName))
      return true;
  }
  return false;
}

// One kind of item: where it is, what its node type is, the word its
// warnings use, a name taken already beside it, and how its listing is
// asked.
struct TKind
{
  const wchar_t* pszPath;
  int nType;
  const char* pszWord;
  const wchar_t* pszTaken;
  bool bControlled;
  bool bFolder;
};

const TKind KINDS[] = {
  {L"dir/b.txt", VWX::NODE_TYPE_MAPPING_FILE, "file", L"a.txt", true, false},
  {L"dir/sub", VWX::NODE_TYPE_MAPPING_FOLDER, "folder", L"a.txt", true, true},
  {L"dir/mine.txt", VWX::NODE_TYPE_MAPPING_CLIENT_FILE, "file", L"a.txt", false, false},
  {L"dir/myfolder", VWX::NODE_TYPE_MAPPING_CLIENT_FOLDER, "folder", L"sub", false, true},
};

void MakeLocalItems(TTwoUsers& t)
{
  WriteFile(t.strFolderA + "/dir/mine.txt", "mine\n");
  ::mkdir((t.strFolderA + "/dir/myfolder").c_str(), 0755);
  WriteFile(t.strFolderA + "/dir/myfolder/inside.txt", "inside\n");
}

// The rename as its menu row runs it, enabled first.
void RunRename(CNode* pNode, int /*nType*/)
{
  CBarePerspective tPsp;
  EXPECT_TRUE(pNode->OnTreeUpdateUI(ID_RENAME));
  EXPECT_TRUE(pNode->OnTreeCmd(ID_RENAME, VWX::CPerspectivePtr(&tPsp)));
}

std::string Narrow(const wchar_t* psz)
{
  return wxString(psz).utf8_string();
}

// The item's node and that of its folder "dir", both listed afresh.
bool ListKind(TTwoUsers& t, const TKind& kind, CNode*& pDir, CNode*& pNode)
{
  pDir = ListedItem(t.pRootA, L"dir");
  pNode = ListedItem(t.pRootA, kind.pszPath, kind.nType);
  return pDir != nullptr && pNode != nullptr;
}

} // namespace

// Names refused before anything changes, with the warning of the case.
TEST(WorkspaceRenameGuiTest, RefusedNamesWarnAndChangeNothingForEveryKind)
{
  RunWithTwoUsers(WITH_CHANGES, [](TTwoUsers& t) {
    MakeLocalItems(t);
    struct TCase
    {
      const wchar_t* pszTyped;
      const char* pszEnding;
    };
    for (const TKind& kind : KINDS)
    {
      const std::string strPath = Narrow(kind.pszPath);
      const std::string strName = strPath.substr(strPath.rfind('/') + 1);
      const std::string strSame = strName;
      const std::wstring strSameW(wxString::FromUTF8(strSame).wc_str());
      const std::string strFailed = "Failed to rename " + std::string(kind.pszWord) + " '" + strPath + "'.";
      const TCase aCases[] = {
        {strSameW.c_str(), ". New name must differ from existing name"},
        {L"", ". Invalid new name"},
        {L".", ". Invalid new name"},
        {L"..", ". Invalid new name"},
        {L"a/b", ". Invalid new name"},
        {L".kolvex", ". Invalid new name"},
        {L"_KOLVEX", ". Invalid new name"},
        {kind.pszTaken, "."},
      };
      for (const TCase& c : aCases)
      {
        const std::string strCase = strPath + " -> '" + Narrow(c.pszTyped) + "'";
        CNode* pNode = ListedItem(t.pRootA, kind.pszPath, kind.nType);
        ASSERT_NE(pNode, nullptr) << strCase;
        const std::string strRow =
          "Failed to rename " + std::string(kind.pszWord) + " '" + strPath + "'" + c.pszEnding;
        const size_t nBefore = CountLogRows(strRow);
        CModalDriver tDriver;
        tDriver.Script({CModalDriver::TypeInFirstText(c.pszTyped), CModalDriver::PressId(wxID_OK)});
        RunRename(pNode, kind.nType);
        EXPECT_EQ(CountLogRows(strRow), nBefore + 1) << strCase << ::testing::PrintToString(LogPaneRows());
        EXPECT_TRUE(tDriver.AllUsed()) << strCase;
        EXPECT_TRUE(PathExists(t.strFolderA + "/" + strPath)) << strCase;
        EXPECT_FALSE(PathExists(t.strFolderA + "/dir/a")) << strCase;
      }
      EXPECT_EQ(ReadFile(t.strFolderA + "/dir/a.txt"), "dir a\n") << strPath;
      if (kind.bControlled)
      {
        EXPECT_TRUE(kind.bFolder ? ListsFolder(t, L"dir", L"sub") : ListsFile(t, L"dir", L"b.txt")) << strPath;
      }
    }
    // A name holding NUL, which no text box takes, is refused alike.
    const VCM::CString strNul(wxString(L"bad") + wxUniChar(0) + wxString(L"name"));
    EXPECT_FALSE(VWX::CItemRename::CheckNewName(VRW::CWorkspacePtr(t.wsA), VWX::CItemRename::KIND_FILE,
                                                VCM::CFilePath(L"dir/b.txt"), L"b.txt", strNul));
    EXPECT_EQ(CountLogRows("Failed to rename file 'dir/b.txt'. Invalid new name"), 7u);
  });
}

// A free name is taken: on disk and, for controlled items, in the
// workspace's listing, with the node's parent renewed.
TEST(WorkspaceRenameGuiTest, AFreeNameIsTakenForEveryKind)
{
  RunWithTwoUsers(WITH_CHANGES, [](TTwoUsers& t) {
    MakeLocalItems(t);
    for (const TKind& kind : KINDS)
    {
      const std::string strPath = Narrow(kind.pszPath);
      CNode* pDir = nullptr;
      CNode* pNode = nullptr;
      ASSERT_TRUE(ListKind(t, kind, pDir, pNode)) << strPath;
      const std::wstring strNew = std::wstring(L"new-") + (kind.bFolder ? L"folder" : L"file") +
                                  (kind.bControlled ? L"-c" : L"-l");
      CModalDriver tDriver;
      tDriver.Script({CModalDriver::TypeInFirstText(strNew.c_str()), CModalDriver::PressId(wxID_OK)});
      RunRename(pNode, kind.nType);
      const std::string strTarget = t.strFolderA + "/dir/" + Narrow(strNew.c_str());
      EXPECT_TRUE(PathExists(strTarget)) << strPath;
      EXPECT_FALSE(PathExists(t.strFolderA + "/" + strPath)) << strPath;
      if (kind.bControlled && kind.bFolder)
      {
        EXPECT_TRUE(ListsFolder(t, L"dir", strNew.c_str())) << strPath;
        EXPECT_EQ(ReadFile(strTarget + "/c.txt"), "dir sub c\n");
      }
      else if (kind.bControlled)
      {
        EXPECT_TRUE(ListsFile(t, L"dir", strNew.c_str())) << strPath;
      }
      else if (kind.bFolder)
      {
        EXPECT_EQ(ReadFile(strTarget + "/inside.txt"), "inside\n");
      }
      EXPECT_TRUE(FolderLists(pDir, strNew.c_str())) << strPath;
    }
    EXPECT_EQ(CountLogRows("Failed to rename file 'dir/b.txt'."), 0u) << ::testing::PrintToString(LogPaneRows());
  });
}

// Cancel renames nothing and renews nothing: a file that appeared on disk
// meanwhile is still unknown to the item's folder; OK renews it even when
// the name is refused, for a local-only item.
TEST(WorkspaceRenameGuiTest, CancelChangesAndRenewsNothing)
{
  RunWithTwoUsers(WITH_CHANGES, [](TTwoUsers& t) {
    MakeLocalItems(t);
    for (const TKind& kind : KINDS)
    {
      const std::string strPath = Narrow(kind.pszPath);
      CNode* pDir = nullptr;
      CNode* pNode = nullptr;
      ASSERT_TRUE(ListKind(t, kind, pDir, pNode)) << strPath;
      const std::string strFresh = "fresh-" + std::to_string(kind.nType) + ".txt";
      WriteFile(t.strFolderA + "/dir/" + strFresh, "fresh\n");
      const std::wstring strFreshW(wxString::FromUTF8(strFresh).wc_str());
      CModalDriver tDriver;
      tDriver.Script({CModalDriver::TypeInFirstText(L"other-name"), CModalDriver::PressId(wxID_CANCEL)});
      const size_t nRows = LogPaneRows().size();
      RunRename(pNode, kind.nType);
      EXPECT_TRUE(PathExists(t.strFolderA + "/" + strPath)) << strPath;
      EXPECT_FALSE(PathExists(t.strFolderA + "/dir/other-name")) << strPath;
      EXPECT_EQ(LogPaneRows().size(), nRows) << strPath;
      EXPECT_FALSE(FolderLists(pDir, strFreshW.c_str())) << strPath;
      if (kind.bControlled)
        continue;
      tDriver.Script({CModalDriver::TypeInFirstText(L".."), CModalDriver::PressId(wxID_OK)});
      RunRename(pNode, kind.nType);
      EXPECT_TRUE(FolderLists(pDir, strFreshW.c_str())) << strPath;
    }
  });
}

} // namespace TEST
} // namespace KOLVEX
