// The result nodes of a consistency check shown in a list view with check
// boxes: their columns and pictures, the checked rows read back in the
// order given whatever the list's sort, the file types detected and
// changed through Properties, and every row deleted once, after the list
// let go of it.

#include "GuiHarness.h"
#include "ListViewFixture.h"
#include "ModalDriver.h"
#include "PathArrays.h"
#include "TwoUsersFixture.h"
#include "VDBMIMERecord.h"
#include "VROOptionsConfig.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXConsistencyRenamedResultsNode.h"
#include "VWXConsistencyResultFileNode.h"
#include "VWXConsistencyResultFolderNode.h"
#include "VWXConsistencyResultRenamedFileNode.h"
#include "VWXConsistencyResultsNode.h"
#include "VWXFilePropSheet.h"
#include "VWXFilePropSheetGenPg.h"

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using VWX::CConsistencyRenamedResultsNode;
using VWX::CConsistencyResultsNode;

typedef std::vector<std::string> TTexts;

const unsigned int CMD_PROPERTIES = 20164;

VCM::CArray<VCM::CFilePath> Paths(std::initializer_list<const wchar_t*> aTexts)
{
  return PathArray(aTexts);
}

TTexts Texts(const VCM::CArray<VCM::CFilePath>& aPaths)
{
  return PathTexts(aPaths);
}

TTexts Texts(const VCM::CArray<VCM::CString>& aStrings)
{
  return StringTexts(aStrings);
}

// The list view scene of the list view's tests, with check boxes, showing
// a results node in place of its own parent.
struct TResultsScene
{
  ~TResultsScene() { LetGo(); }
  void LetGo()
  {
    if (bLetGo)
      return;
    pView->OnNavigateAway(true);
    bLetGo = true;
  }
  // The node refreshed and the list populated from it.
  void Show(VWX::CNode& node)
  {
    node.Refresh(0, true, false);
    if (pView->GetNode() != CNodePtr(&node))
      pView->SetNode(CNodePtr(&node));
    pView->PopulateIfNecessary(false);
    RunPass();
    RunTurns(*pView);
  }
  TTexts Headers() const
  {
    TTexts aHeaders;
    for (int c = 0; c < pView->GetColumnCount(); ++c)
    {
      wxListItem tColumn;
      tColumn.SetMask(wxLIST_MASK_TEXT);
      pView->GetColumn(c, tColumn);
      aHeaders.push_back(tColumn.GetText().utf8_string());
    }
    return aHeaders;
  }
  // Column 0 of every row, in the list's order.
  TTexts Rows() const
  {
    TTexts aRows;
    for (long i = 0; i < pView->GetItemCount(); ++i)
      aRows.push_back(pView->GetItemNode(i)->GetListColTxt(0).utf8_string());
    return aRows;
  }
  long RowOf(const char* pszPath) const
  {
    for (long i = 0; i < pView->GetItemCount(); ++i)
      if (pView->GetItemNode(i)->GetListColTxt(0).utf8_string() == pszPath)
        return i;
    return -1;
  }
  // The user selects the rows of these paths.
  void Select(std::initializer_list<const char*> aPaths)
  {
    for (long i = 0; i < pView->GetItemCount(); ++i)
      pView->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    for (const char* pszPath : aPaths)
      pView->SetItemState(RowOf(pszPath), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  // The rows of the paths cleared, as Uncheck on a selection does.
  void Uncheck(std::initializer_list<const char*> aPaths)
  {
    Select(aPaths);
    pView->DoEditCheck(false);
  }
  void ClickHeader(int nColumn) { tScene.ClickHeader(nColumn); }
  bool Command(int nId) { return tScene.Command(nId); }
  bool Offered(int nId)
  {
    wxUpdateUIEvent event(nId);
    event.SetEventObject(pView);
    return pView->ProcessEvent(event) && event.GetEnabled();
  }

  TScene tScene{0, true};
  CSeamListView* pView = tScene.pView;
  wxFrame* pHost = tScene.pHost;
  bool bLetGo = false;
};

// The picture of each child of the node, files before folders.
std::vector<int> Images(VWX::CNode& node)
{
  node.Refresh(0, true, false);
  std::vector<int> aImages;
  for (int i = 0; i < node.GetChildren().GetCount(); ++i)
    aImages.push_back(static_cast<int>(node.GetChildren()[i]->GetNodeImage()));
  return aImages;
}

void WriteBinaryTolerance(int nPercent)
{
  std::unique_ptr<wxFileConfig> pFile = VRO::COptionsConfig::OpenFile();
  pFile->Write(L"/Workspace/FileAddBinaryTolerance", static_cast<long>(nPercent));
  ASSERT_TRUE(VRO::COptionsConfig::SaveFile(*pFile));
}

} // namespace

TEST(ConsistencyResultsGuiTest, ColumnsAndPicturesFollowTheFileTypesAndTheKind)
{
  struct TCase
  {
    int nKind;
    std::vector<int> aImages;
  };
  const TCase aCases[] = {{1, {16, 20}}, {3, {15, 22}}, {4, {15, 22}}, {0, {14, 21}}, {7, {14, 21}}};
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    for (const TCase& tCase : aCases)
    {
      CConsistencyResultsNode node(VRW::TObjectRef<VRW::CWorkspace>(), false);
      node.SetResults(Paths({L"f.txt"}), Paths({L"d"}), tCase.nKind);
      EXPECT_EQ(Images(node), tCase.aImages) << "kind " << tCase.nKind;
    }
    CConsistencyResultsNode plain(VRW::TObjectRef<VRW::CWorkspace>(), false);
    CConsistencyResultsNode typed(VRW::TObjectRef<VRW::CWorkspace>(), true);
    EXPECT_EQ(plain.GetTitle(), VCM::CString(L"Results"));
    EXPECT_EQ(static_cast<int>(plain.GetNodeImage()), 57);
    TResultsScene s;
    s.Show(plain);
    EXPECT_EQ(s.Headers(), TTexts{"Path"});
    s.pView->OnNavigateAway(true);
    s.Show(typed);
    EXPECT_EQ(s.Headers(), (TTexts{"Path", "File Type"}));
  });
}

// The add-to-repository use: no workspace, no file types, kind 0. The
// user clears one file and one folder and sorts the list the other way.
TEST(ConsistencyResultsGuiTest, TheCheckedRowsComeBackInTheOrderGivenWhateverTheSort)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CConsistencyResultsNode node(VRW::TObjectRef<VRW::CWorkspace>(), false);
    node.SetResults(Paths({L"b.txt", L"a.txt", L"c.txt"}), Paths({L"y", L"x"}), 0);
    VCM::CArray<VCM::CFilePath> aFiles, aFolders;
    node.GetSelectedFiles(aFiles);
    node.GetSelectedFolders(aFolders);
    EXPECT_EQ(Texts(aFiles), (TTexts{"b.txt", "a.txt", "c.txt"})) << "every row starts checked";
    EXPECT_EQ(Texts(aFolders), (TTexts{"y", "x"}));

    TResultsScene s;
    s.Show(node);
    EXPECT_EQ(s.Rows(), (TTexts{"a.txt", "b.txt", "c.txt", "x", "y"})) << "sorted by path";
    s.Uncheck({"a.txt", "x"});
    s.ClickHeader(0);
    EXPECT_EQ(s.Rows(), (TTexts{"y", "x", "c.txt", "b.txt", "a.txt"}));
    node.GetSelectedFiles(aFiles);
    node.GetSelectedFolders(aFolders);
    VCM::CArray<VCM::CString> aTypes;
    node.GetSelectedFileTypes(aTypes);
    EXPECT_EQ(Texts(aFiles), (TTexts{"b.txt", "c.txt"}));
    EXPECT_EQ(Texts(aFolders), TTexts{"y"});
    EXPECT_EQ(Texts(aTypes), (TTexts{"", ""})) << "one type for each file returned";
  });
}

TEST(ConsistencyResultsGuiTest, RenamedRowsComeBackAsPairsAtTheSameIndex)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CConsistencyRenamedResultsNode node;
    node.SetResults(Paths({L"n1", L"n2", L"n3"}), Paths({L"o1", L"o2", L"o3"}));
    TResultsScene s;
    s.Show(node);
    EXPECT_EQ(s.Headers(), (TTexts{"New Path", "Original Path"}));
    EXPECT_EQ(s.pView->GetItemText(s.RowOf("n2"), 1).utf8_string(), "o2");
    EXPECT_EQ(static_cast<int>(s.pView->GetItemNode(0)->GetNodeImage()), 16);
    s.Uncheck({"n2"});
    VCM::CArray<VCM::CFilePath> aNew, aOriginal;
    node.GetSelectedFiles(aNew, aOriginal);
    EXPECT_EQ(Texts(aNew), (TTexts{"n1", "n3"}));
    EXPECT_EQ(Texts(aOriginal), (TTexts{"o1", "o3"}));
  });
}

// Rows are deleted once each, only after the list let go of the node: a
// list view keeps drawing the rows it showed until it populates again.
TEST(ConsistencyResultsGuiTest, ReplacedRowsAreDeletedOnceAfterTheListLetGo)
{
  static std::map<const VWX::CNode*, int>* s_pDestroyed = nullptr;
  static const bool* s_pLetGo = nullptr;
  static int s_nEarly = 0;
  std::map<const VWX::CNode*, int> aDestroyed;
  bool bLetGo = false;
  s_pDestroyed = &aDestroyed;
  s_pLetGo = &bLetGo;
  s_nEarly = 0;
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    std::set<const VWX::CNode*> aRows;
    const auto collect = [&aRows](VWX::CNode& node) {
      for (int i = 0; i < node.GetChildren().GetCount(); ++i)
        aRows.insert(node.GetChildren()[i]);
    };
    VWX::CNode::SetDestructionObserver([](const VWX::CNode* pNode) {
      if (pNode->GetType() != VWX::NODE_TYPE_CONSISTENCY_RESULT_FILE &&
          pNode->GetType() != VWX::NODE_TYPE_CONSISTENCY_RESULT_FOLDER)
        return;
      ++(*s_pDestroyed)[pNode];
      if (!*s_pLetGo)
        ++s_nEarly;
    });
    {
      TResultsScene s;
      auto* pNode = new CConsistencyResultsNode(VRW::TObjectRef<VRW::CWorkspace>(), false);
      pNode->SetResults(Paths({L"a", L"b"}), Paths({L"d"}), 0);
      s.Show(*pNode);
      collect(*pNode);
      pNode->SetResults(Paths({L"c"}), 1);
      s.pHost->Refresh();
      s.pHost->Update();
      s.Show(*pNode);
      collect(*pNode);
      // Set twice without a refresh between: these rows never reach the list.
      pNode->SetResults(Paths({L"e", L"f"}), 0);
      pNode->SetResults(Paths({L"g"}), 0);
      s.Show(*pNode);
      collect(*pNode);
      EXPECT_EQ(s.Rows(), TTexts{"g"});
      EXPECT_EQ(s_nEarly, 0);
      s.LetGo();
      bLetGo = true;
      pNode->Delete();
      RunPass();
      RunPass();
    }
    VWX::CNode::SetDestructionObserver(nullptr);
    EXPECT_EQ(aRows.size(), 5u);
    EXPECT_EQ(aDestroyed.size(), 7u) << "every row made: a, b, d, c, e, f and g";
    for (const auto& tEntry : aDestroyed)
      EXPECT_EQ(tEntry.second, 1);
    for (const VWX::CNode* pRow : aRows)
      EXPECT_EQ(aDestroyed.count(pRow), 1u);
    EXPECT_EQ(s_nEarly, 0) << "no row went while the list held it";
  });
}

TEST(ConsistencyResultsGuiTest, FileTypesAreDetectedWithTheUsersToleranceAndChangedByProperties)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    // 15 control bytes in 100.
    WriteFile(t.strFolderA + "/ctl.dat", std::string(15, '\x01') + std::string(85, 'a'));
    WriteFile(t.strFolderA + "/p.txt", "text\n");
    WriteFile(t.strFolderA + "/q.bin", std::string("\0\0binary", 8));
    CConsistencyResultsNode node(t.wsA, true);
    VCM::CArray<VCM::CString> aTypes;
    WriteBinaryTolerance(20);
    node.SetResults(Paths({L"ctl.dat"}), 0);
    node.GetSelectedFileTypes(aTypes);
    EXPECT_EQ(Texts(aTypes), TTexts{"text/plain"});
    WriteBinaryTolerance(10);
    node.SetResults(Paths({L"ctl.dat"}), 0);
    node.GetSelectedFileTypes(aTypes);
    EXPECT_EQ(Texts(aTypes), TTexts{"application/octet-stream"});

    // The types the sheet offers are the workspace's.
    for (const wchar_t* pszType : {L"text/plain", L"application/octet-stream"})
    {
      VDB::TMIMERecord record;
      record.Type = pszType;
      record.Description = pszType;
      t.wsA.GetObject()->GetDB()->PutMIMERecord(record);
    }
    node.SetResults(Paths({L"p.txt", L"q.bin"}), Paths({L"dir"}), 0);
    TResultsScene s;
    s.Show(node);
    EXPECT_EQ(s.Headers(), (TTexts{"Path", "File Type"}));
    EXPECT_EQ(s.pView->GetItemText(s.RowOf("q.bin"), 1).utf8_string(), "application/octet-stream");

    struct TShown
    {
      std::string strName;
      std::string strType;
    };
    std::vector<TShown> aShown;
    CModalDriver tDriver;
    const auto seeAndChoose = [&](const wchar_t* pszChoose) {
      return [&aShown, pszChoose](wxDialog& tDialog) {
        auto& tSheet = dynamic_cast<VWX::CFilePropSheet&>(tDialog);
        aShown.push_back({tSheet.GetSelectionPathText().utf8_string(), tSheet.GetSelectionType().utf8_string()});
        if (pszChoose != nullptr)
        {
          ASSERT_TRUE(tSheet.GetGeneralPage()->GetTypeChoice()->SetStringSelection(pszChoose));
        }
      };
    };
    // Two rows of two types: no type preset; OK gives both the chosen one.
    s.Select({"p.txt", "q.bin"});
    EXPECT_TRUE(s.Offered(CMD_PROPERTIES));
    tDriver.Script({seeAndChoose(L"text/plain"), CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(s.Command(CMD_PROPERTIES));
    node.GetSelectedFileTypes(aTypes);
    EXPECT_EQ(Texts(aTypes), (TTexts{"text/plain", "text/plain"}));
    s.Show(node);
    EXPECT_EQ(s.pView->GetItemText(s.RowOf("q.bin"), 1).utf8_string(), "text/plain") << "the list shows the change";
    // One row: its own name, its type preset; Cancel changes nothing.
    s.Select({"p.txt"});
    EXPECT_TRUE(s.Offered(CMD_PROPERTIES));
    tDriver.Script({seeAndChoose(L"application/octet-stream"), CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_TRUE(s.Command(CMD_PROPERTIES));
    node.GetSelectedFileTypes(aTypes);
    EXPECT_EQ(Texts(aTypes), (TTexts{"text/plain", "text/plain"}));
    // Folder rows only: nothing opens.
    const size_t nOpened = tDriver.GetEntered().size();
    s.Select({"dir"});
    s.Command(CMD_PROPERTIES);
    EXPECT_EQ(tDriver.GetEntered().size(), nOpened);
    EXPECT_TRUE(tDriver.AllUsed());

    ASSERT_EQ(aShown.size(), 2u);
    EXPECT_EQ(aShown[0].strName, "p.txt, ...");
    EXPECT_EQ(aShown[0].strType, "");
    EXPECT_EQ(aShown[1].strName, "p.txt");
    EXPECT_EQ(aShown[1].strType, "text/plain");
  });
}

} // namespace TEST
} // namespace KOLVEX
