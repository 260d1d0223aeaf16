// The bases of file and folder nodes: the path, the stream and the six
// list columns, and a workspace item's files at and below a folder.

#include "MappingNodeFactoryFixture.h"
#include "VWXFolderItemNode.h"
#include "VWXMappingFolderItemNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST;

// Each column names itself.
class CColumnsNode : public CFolderItemNode
{
public:
  // Stream 7 is passed so that the test can read it back; there is no parent.
  explicit CColumnsNode(const VCM::CFilePath& path)
    : CFolderItemNode(NODE_TYPE_STREAM_FILE, nullptr, path, 7, IMG_APPLICATION, IMG_APPLICATION, 0)
  {
  }
  // Each override returns a word of its own, so a column wired to the wrong method shows up as the
  // wrong text.
  VCM::CString GetNameColTxt() override { return L"name"; }
  VCM::CString GetRevisionColTxt() override { return L"revision"; }
  VCM::CString GetSizeColTxt() override { return L"size"; }
  VCM::CString GetDateColTxt() override { return L"date"; }
  VCM::CString GetLockedByColTxt() override { return L"locked"; }
  VCM::CString GetFileTypeColTxt() override { return L"type"; }
};

TEST(FolderItemNode, SixColumnsWithTheirHeadersFormatsAndTexts)
{
  CColumnsNode node(VCM::CFilePath(L"dir/a.txt"));
  // The name is the last part of the path: dir/a.txt gives a.txt, which is also the text in the
  // tree.
  EXPECT_EQ(node.GetName(), "a.txt");
  EXPECT_EQ(node.GetTreeTxt(), "a.txt");
  EXPECT_EQ(node.GetStreamID(), 7u);
  EXPECT_EQ(node.GetListColCount(), 6);
  // One row per column with header, format and text. The last two rows ask for columns 6 and -1,
  // just outside the range 0 to 5, and expect an empty header, format 0 and an empty text.
  const struct
  {
    int nColumn;
    const char* pszHeader;
    int nFormat;
    const char* pszText;
  } aRows[] = {{0, "Name", 0, "name"},        {1, "Revision", 1, "revision"}, {2, "Size", 1, "size"},
               {3, "Modified", 2, "date"},    {4, "Used By", 0, "locked"},    {5, "File Type", 0, "type"},
               {6, "", 0, ""},                {-1, "", 0, ""}};
  for (const auto& row : aRows)
  {
    EXPECT_EQ(node.GetListColHeader(row.nColumn), row.pszHeader) << row.nColumn;
    EXPECT_EQ(node.GetListColFormat(row.nColumn), row.nFormat) << row.nColumn;
    EXPECT_EQ(node.GetListColTxt(row.nColumn), row.pszText) << row.nColumn;
  }
}

TEST(FolderItemNode, AnEmptyPathHasNoNameAndTheBaseColumnsAreEmpty)
{
  // With an empty path there is no last part to take, so name and tree text are empty. The class
  // is used directly here, which shows what its column methods return when nothing overrides them.
  CFolderItemNode node(NODE_TYPE_STREAM_FOLDER, nullptr, VCM::CFilePath(), 0, IMG_APPLICATION, IMG_APPLICATION, 0);
  EXPECT_EQ(node.GetName(), "");
  EXPECT_EQ(node.GetTreeTxt(), "");
  for (int nColumn = 0; nColumn < 6; ++nColumn)
    EXPECT_EQ(node.GetListColTxt(nColumn), "") << nColumn;
}

TEST(MappingFolderItemNode, TheWorkspacesStreamAndTheItemExistsOnTheServerNotYetOnTheClient)
{
  VRW::CWorkspace* pWorkspace = new VRW::CWorkspace;
  VDB::TMappingRecord record;
  // The number travels from the record into the workspace, from there through the factory, and
  // comes out as the stream of the file node.
  record.StreamID = 12;
  pWorkspace->SetFromRecord(record);
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr(pWorkspace));
  // Cast down to the file node class the factory made, then converted up to the base under test,
  // so the calls below go through CMappingFolderItemNode.
  CMappingFolderItemNode* pFile = static_cast<CMappingFileNode*>(
    factory.GetMappingFileNode(Named<VRO::TFile>(4, L"a.txt"), 1, VCM::CFilePath(L"dir/a.txt"), true));
  EXPECT_EQ(pFile->GetStreamID(), 12u);
  EXPECT_EQ(pFile->GetPath().GeneratePath(), "dir/a.txt");
  EXPECT_TRUE(pFile->ExistsOnServer());
  EXPECT_FALSE(pFile->ExistsOnClient());
  EXPECT_EQ(pFile->GetMappingFactory(), &factory);
  // A factory with an empty workspace pointer must still make a root node; its stream is then 0.
  CMappingNodeFactory none(nullptr, VRW::CWorkspacePtr());
  EXPECT_EQ(static_cast<CMappingFolderNode*>(none.GetMappingNode())->GetStreamID(), 0u);
}

// A workspace tree: the root holds a.txt (checked out), the client-only
// and deleted items, and dir; dir holds b.txt and sub; sub holds c.txt
// (checked out).
class WorkspaceFiles : public ::testing::Test
{
protected:
  // m_tStored is declared before m_tFactory and so is built first. The factory takes its workspace
  // pointer here, so the two members must keep that order.
  WorkspaceFiles() : m_tFactory(nullptr, VRW::CWorkspacePtr(m_tStored.pWorkspace))
  {
    // The root is refreshed before it gets children. The folder dir is left as it is, so that a
    // test can see whether GetFiles populates it.
    m_pRoot = Loaded(static_cast<CMappingFolderNode*>(m_tFactory.GetMappingNode()));
    m_pDir = static_cast<CMappingFolderNode*>(m_tFactory.GetMappingFolderNode(Folder(2), 1, VCM::CFilePath(L"dir")));
    m_pSub =
      static_cast<CMappingFolderNode*>(m_tFactory.GetMappingFolderNode(Folder(3), 2, VCM::CFilePath(L"dir/sub")));
    // File state 0x1 is one that counts as checked out. The client-only and deleted nodes that
    // follow are there to be passed over.
    m_pRoot->AddChild(File(4, L"a.txt", 0x1));
    m_pRoot->AddChild(NodeOf(m_tFactory.GetMappingClientFileNode(VCM::CFilePath(L"new.txt"))));
    m_pRoot->AddChild(NodeOf(m_tFactory.GetMappingDelFileNode(Named<VRO::TDeletedFile>(8, L"gone"), 1,
                                                              VCM::CFilePath(L"gone"))));
    m_pRoot->AddChild(NodeOf(m_tFactory.GetMappingClientFolderNode(VCM::CFilePath(L"newdir"))));
    m_pRoot->AddChild(m_pDir);
  }

  // Populated once, so that the children the test gives it stay.
  static CMappingFolderNode* Loaded(CMappingFolderNode* pFolder)
  {
    pFolder->Refresh(0, true, false);
    return pFolder;
  }
  CNode* File(uint32_t nID, const wchar_t* pszName, unsigned int nState)
  {
    // The path is p/ and the name wherever the node is hung in the tree. The results therefore
    // show the file's own path: c.txt below dir/sub comes out as p/c.txt.
    const VCM::CString strPath = VCM::CString(L"p/") + pszName;
    CMappingFileNode* pFile = static_cast<CMappingFileNode*>(
      m_tFactory.GetMappingFileNode(Named<VRO::TFile>(nID, pszName), 1, VCM::CFilePath(strPath), true));
    pFile->SetFileState(nState);
    return pFile;
  }
  // Refreshes each folder before adding to it, for the same reason as the root. State 0 makes
  // b.txt not checked out; 0x21 holds the bit 0x1 together with 0x20, so a comparison of the whole
  // state with 0x1 would miss c.txt.
  void FillDir()
  {
    Loaded(m_pDir)->AddChild(File(5, L"b.txt", 0));
    m_pDir->AddChild(m_pSub);
    Loaded(m_pSub)->AddChild(File(6, L"c.txt", 0x21));
  }
  // Turns the paths into plain strings in their order, so that one comparison checks content and
  // sequence together.
  static std::vector<std::string> Texts(const VCM::CArray<VCM::CFilePath>& aPaths)
  {
    std::vector<std::string> aTexts;
    for (int i = 0; i < aPaths.GetCount(); ++i)
      aTexts.push_back(aPaths[i].GeneratePath().utf8_string());
    return aTexts;
  }

  // A workspace folder renews itself only with a workspace database.
  CStoredWorkspace m_tStored;
  // Must stay below m_tStored; see the constructor.
  CMappingNodeFactory m_tFactory;
  CMappingFolderNode* m_pRoot;
  CMappingFolderNode* m_pDir;
  CMappingFolderNode* m_pSub;
};

TEST_F(WorkspaceFiles, TheFoldersOwnFilesComeBeforeThoseOfItsSubFoldersAndCallsAppend)
{
  FillDir();
  VCM::CArray<VCM::CFilePath> aPaths;
  m_pRoot->GetFiles(CMappingFolderItemNode::GET_CHECKED_OUT, aPaths);
  // a.txt belongs to the root itself and c.txt lies two folders down. b.txt between them is left
  // out for its state, but the walk still goes on into sub.
  EXPECT_EQ(Texts(aPaths), (std::vector<std::string>{"p/a.txt", "p/c.txt"}));
  // The same array again: the two paths found before plus the same two make four. A caller who
  // wants a fresh result has to pass an empty array.
  m_pRoot->GetFiles(CMappingFolderItemNode::GET_CHECKED_OUT, aPaths);
  EXPECT_EQ(aPaths.GetCount(), 4) << "appended, not emptied";
  VCM::CArray<VCM::CFilePath> aNotOut;
  m_pRoot->GetFiles(CMappingFolderItemNode::GET_NOT_CHECKED_OUT, aNotOut);
  EXPECT_EQ(Texts(aNotOut), std::vector<std::string>{"p/b.txt"}) << "client-only and deleted items are skipped";
}

TEST_F(WorkspaceFiles, AnyOtherStateTakesNoFileButPopulatesTheSubFolders)
{
  EXPECT_FALSE(m_pDir->IsInitialised());
  VCM::CArray<VCM::CFilePath> aPaths;
  // The value 2 selects neither kind of file, so no path is added. The walk itself still enters
  // dir and populates it, which is the side effect checked at the end.
  m_pRoot->GetFiles(2, aPaths);
  EXPECT_EQ(aPaths.GetCount(), 0);
  EXPECT_TRUE(m_pDir->IsInitialised());
}

} // namespace
} // namespace KOLVEX
