// Whether the local changes below a folder really change a file: the
// workspace database holds the change items; each answer of the change
// proxy's checks is forced once per path.

#include "MappingNodeFactoryFixture.h"
#include "VDBChangeItemRecord.h"
#include "VRWChangeProxy.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST;

// Each test stores change items, forces the proxy's answers for their paths and only then asks
// about a folder.
class FolderContent : public ::testing::Test
{
protected:
  FolderContent()
    : m_tWorkspace(m_tStored.pWorkspace), m_tFactory(nullptr, m_tWorkspace),
      m_tProxy(new VRW::CChangeProxy(m_tStored.pWorkspace))
  {
  }

  // The items share change 1, and the item ID is kept apart from the record ID: record 2 gets item
  // 102. The name holds the whole path, and an empty move path means the file was not moved.
  void AddItem(uint32_t nID, uint32_t nType, const wchar_t* pszPath, const wchar_t* pszMovePath = L"")
  {
    VDB::TChangeItemRecord item;
    item.nID = nID;
    item.nChangeID = 1;
    item.nType = nType;
    item.nItemID = 100 + nID;
    item.strName = pszPath;
    item.strMovePath = pszMovePath;
    VRW::CWSDatabase* pDB = m_tStored.pWorkspace->GetDB();
    pDB->Add(pDB->GetChangeItemTable(), item);
  }
  // An answer belongs to one operation and one path and serves a single call, so a test that asks
  // twice has to force it twice.
  static void Force(const wchar_t* pszOperation, const wchar_t* pszPath, VRW::TFileResult nResult)
  {
    VRW::CChangeProxy::ForceResult(pszOperation, VCM::CString(pszPath), nResult);
  }
  // The return value and bAdded are separate answers. Where a test checks bAdded, it starts it at
  // the opposite value, which proves that the call wrote it.
  bool Changed(const wchar_t* pszFolder, bool& bAdded)
  {
    return m_tFactory.HasFolderContentChanged(VCM::CFilePath(pszFolder), m_tProxy, bAdded);
  }

  // Declared first because the workspace pointer, the factory and the proxy are initialised from
  // it, in the order of declaration.
  CStoredWorkspace m_tStored;
  VRW::CWorkspacePtr m_tWorkspace;
  CMappingNodeFactory m_tFactory;
  VRW::TObjectInvokeRef<VRW::CChangeProxy> m_tProxy;
};

TEST_F(FolderContent, NoItemsNoChange)
{
  bool bAdded = true;
  EXPECT_FALSE(Changed(L"hfc", bAdded));
  EXPECT_FALSE(bAdded);
}

TEST_F(FolderContent, AnAddedFileTheServerAndTheLocalCheckCallUnchangedIsNoChange)
{
  AddItem(1, VDB::TChangeItemRecord::TYPE_ADD, L"hfc/added.txt");
  Force(L"IsFileChangedFromServer", L"hfc/added.txt", VRW::frUnchanged);
  // The server's "unchanged" does not settle the matter by itself; the local check has its say as
  // well. The item's type still sets bAdded although nothing changed.
  Force(L"IsFileChanged", L"hfc/added.txt", VRW::frUnchanged);
  bool bAdded = false;
  EXPECT_FALSE(Changed(L"hfc", bAdded));
  EXPECT_TRUE(bAdded);
}

TEST_F(FolderContent, TheFirstFileTheServerCallsChangedEndsTheWalk)
{
  AddItem(1, VDB::TChangeItemRecord::TYPE_EDIT, L"hfc/edited.txt");
  AddItem(2, VDB::TChangeItemRecord::TYPE_ADD, L"hfc/later.txt");
  Force(L"IsFileChangedFromServer", L"hfc/edited.txt", VRW::frContentsChanged);
  bool bAdded = true;
  EXPECT_TRUE(Changed(L"hfc", bAdded));
  EXPECT_FALSE(bAdded) << "the added file after it is not reached";
}

TEST_F(FolderContent, AFileMovedOutOfTheFolderIsNotConsidered)
{
  AddItem(1, VDB::TChangeItemRecord::TYPE_EDIT, L"hfc/moving.txt", L"elsewhere/moved.txt");
  Force(L"IsFileChangedFromServer", L"hfc/moving.txt", VRW::frContentsChanged);
  bool bAdded = true;
  EXPECT_FALSE(Changed(L"hfc", bAdded));
  VCM::CFilePath original(L"hfc/moving.txt");
  // The forced answer is still there to be taken, which shows that the walk did not ask about the
  // old path; had it asked, the answer would have been used up.
  EXPECT_EQ(m_tProxy->IsFileChangedFromServer(original), VRW::frContentsChanged) << "never asked about";
  Force(L"IsFileChangedFromServer", L"elsewhere/moved.txt", VRW::frContentsChanged);
  EXPECT_TRUE(Changed(L"elsewhere", bAdded)) << "it counts where it moves to";
}

TEST_F(FolderContent, FolderItemsAndItemsOutsideAreSkippedAndTheServersAddedAnswerGoesOn)
{
  AddItem(1, VDB::TChangeItemRecord::TYPE_ADD_FOLDER, L"hfc/sub");
  // Shares the letters "hfc" with the folder but lies outside it, so comparing bare prefixes
  // without the separator would wrongly take it in.
  AddItem(2, VDB::TChangeItemRecord::TYPE_EDIT, L"hfcx/near.txt");
  AddItem(3, VDB::TChangeItemRecord::TYPE_ADD, L"hfc/sub/new.txt");
  // "Added" from the server is not counted as a change, so the result stays false while bAdded
  // turns true. The file lies two levels down, so the walk covers subfolders too.
  Force(L"IsFileChangedFromServer", L"hfc/sub/new.txt", VRW::frAddedFile);
  bool bAdded = false;
  EXPECT_FALSE(Changed(L"hfc", bAdded));
  EXPECT_TRUE(bAdded);
}

} // namespace
} // namespace KOLVEX
