// The update preview against the local server: B's changesets are what
// A's update would bring from elsewhere, A's own are not; what the user is
// shown, what OK, Cancel and "don't show" do, and when nothing is shown.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "ResourceArchive.h"
#include "TDBThrowExcept.h"
#include "TwoUsersFixture.h"
#include "WorkspaceCommandsFixture.h"
#include "VROOptionsConfig.h"
#include "VRWChangeProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXIntegChangesetsNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXUpdatePreviewDlg.h"
#include "VWXUpdatePreviewListView.h"

#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CUpdatePreviewDlg;

const int ID_UPDATE_TO_LATEST = 20102;

// B changes a.txt; the number of B's changeset.
unsigned int BSubmitsA(TTwoUsers& t, const std::string& strBytes)
{
  EXPECT_TRUE(UpdateWorkspace(*t.wsB.GetObject()));
  EXPECT_TRUE(Edit(*t.wsB.GetObject(), L"a.txt"));
  WriteFile(t.strFolderB + "/a.txt", strBytes);
  unsigned int nChangeset = 0;
  EXPECT_EQ(SubmitAll(*t.wsB.GetObject(), L"B changes a.txt", &nChangeset), 0u);
  return nChangeset;
}

// A adds a file of its own and submits it.
void ASubmitsItsOwn(TTwoUsers& t, const char* pszName)
{
  WriteFile(t.strFolderA + "/" + pszName, "A's own file\n");
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = t.wsA.GetObject()->GetChangeProxy(nullptr, true);
  VCM::CFilePath path(wxString::FromUTF8(pszName));
  ASSERT_TRUE(proxy.IsOk() && proxy->AddFile(path, true, nullptr, true, L"", L"") == VRW::frSuccess &&
              !proxy->Commit(false));
  ASSERT_EQ(SubmitAll(*t.wsA.GetObject(), L"A's own file"), 0u);
}

// The workspace's record of the changeset it is synchronised to, set back:
// a submit at the head moves it on, and the tests want A's own changesets
// not yet taken in.
void SetSynchronisedTo(VRW::CWorkspace& ws, uint32_t nChangeset)
{
  VDB::TWSStreamRecord stream;
  ASSERT_TRUE(ws.GetDB()->GetStreamRecord(1, stream));
  stream.SyncChangesetID = nChangeset;
  ws.GetDB()->PutStreamRecord(stream);
}

VWX::CIntegChangesetsNode* ChangesetsNodeOf(TTwoUsers& t)
{
  return static_cast<VWX::CIntegChangesetsNode*>(t.pFactoryA->GetIntegChangesetsNode());
}

// The node's children still to be taken in: the stream's changesets above
// the workspace's, those an update would bring.
int ToComeOf(TTwoUsers& t)
{
  const VCM::CArray<VWX::CNodePtr>& aChildren = ChangesetsNodeOf(t)->GetChildren();
  int nToCome = 0;
  for (int i = 0; i < aChildren.GetCount(); ++i)
    if (aChildren[i].GetType() == VWX::NODE_TYPE_CHANGESET)
      ++nToCome;
  return nToCome;
}

// What a shown preview lists: the headers, then the rows' cells.
struct TListed
{
  std::vector<std::string> aHeaders;
  std::vector<std::vector<std::string>> aRows;
};

TListed ListedIn(wxDialog& dialog)
{
  TListed tListed;
  VWX::CUpdatePreviewListView* pList = static_cast<CUpdatePreviewDlg&>(dialog).GetListView();
  if (pList == nullptr)
    return tListed;
  wxListItem column;
  for (int c = 0; c < pList->GetColumnCount(); ++c)
    if (pList->GetColumn(c, column))
      tListed.aHeaders.push_back(column.GetText().utf8_string());
  for (int r = 0; r < pList->GetItemCount(); ++r)
  {
    std::vector<std::string> aCells;
    for (int c = 0; c < pList->GetColumnCount(); ++c)
      aCells.push_back(pList->GetItemText(r, c).utf8_string());
    tListed.aRows.push_back(aCells);
  }
  return tListed;
}

// The warnings logged while it lives.
class CWarnings : public wxLog
{
public:
  explicit CWarnings(std::vector<std::string>& aLines) : m_aLines(aLines), m_pOld(wxLog::SetActiveTarget(this)) {}
  ~CWarnings() override { wxLog::SetActiveTarget(m_pOld); }

protected:
  void DoLogRecord(wxLogLevel nLevel, const wxString& strText, const wxLogRecordInfo&) override
  {
    if (nLevel == wxLOG_Warning)
      m_aLines.push_back(strText.utf8_string());
  }

private:
  std::vector<std::string>& m_aLines;
  wxLog* m_pOld;
};

} // namespace

// The road through A's root: the preview lists B's changeset; Cancel
// leaves the workspace as it was; "don't show" and OK switch previews off
// and update, and the next update asks nothing.
TEST(UpdatePreviewGuiTest, TheRootsUpdateShowsBsChangesetAndDontShowSwitchesThePreviewOff)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const unsigned int nB = BSubmitsA(t, "B's revision\n");
    VRO::COptionsConfig().SetUpdatePreviews(true);
    const std::string strBefore = ReadFile(t.strFolderA + "/a.txt");
    const uint32_t nSyncBefore = t.wsA.GetObject()->GetRootSyncChangesetRef();
    // The update's task works through a clone of the workspace's view and
    // puts the view back when it has ended.
    VRO::CReposViewProxy* pOwnView = t.wsA.GetObject()->GetReposViewProxy();
    const auto ended = [&] { return t.wsA.GetObject()->GetReposViewProxy() == pOwnView; };
    CBarePerspective tPsp;
    {
      CModalDriver tDriver;
      std::string strTitle;
      TListed tListed;
      tDriver.Script({[&](wxDialog& dialog) {
                        strTitle = dialog.GetTitle().utf8_string();
                        tListed = ListedIn(dialog);
                      },
                      CModalDriver::Press("btnCancel")});
      EXPECT_TRUE(t.pRootA->OnTreeCmd(ID_UPDATE_TO_LATEST, VWX::CPerspectivePtr(&tPsp)));
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(strTitle, "Update Preview");
      EXPECT_EQ(tListed.aHeaders, std::vector<std::string>({"Ref No", "Description", "Client", "Date"}));
      ASSERT_EQ(tListed.aRows.size(), 1u);
      EXPECT_EQ(tListed.aRows[0][0], std::to_string(nB));
      EXPECT_EQ(tListed.aRows[0][1], "B changes a.txt");
      EXPECT_FALSE(tListed.aRows[0][3].empty()) << "the date";
      EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), strBefore);
      EXPECT_EQ(t.wsA.GetObject()->GetRootSyncChangesetRef(), nSyncBefore);
    }
    {
      CModalDriver tDriver;
      tDriver.Script({CModalDriver::Tick(wxXmlResource::GetXRCID(L"chkDontShow"), true),
                      CModalDriver::Press("btnOK")});
      EXPECT_TRUE(t.pRootA->OnTreeCmd(ID_UPDATE_TO_LATEST, VWX::CPerspectivePtr(&tPsp)));
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_FALSE(VRO::COptionsConfig().GetUpdatePreviews());
      ASSERT_TRUE(IdleUntil(ended));
      EXPECT_EQ(t.wsA.GetObject()->GetRootSyncChangesetRef(), nB);
      EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), "B's revision\n");
    }
    {
      const unsigned int nAgain = BSubmitsA(t, "B's second revision\n");
      CModalDriver tDriver;
      EXPECT_TRUE(t.pRootA->OnTreeCmd(ID_UPDATE_TO_LATEST, VWX::CPerspectivePtr(&tPsp)));
      EXPECT_TRUE(tDriver.GetEntered().empty());
      ASSERT_TRUE(IdleUntil(ended));
      EXPECT_EQ(t.wsA.GetObject()->GetRootSyncChangesetRef(), nAgain);
    }
  });
}

// When the preview shows and what it lists, each case on A's dialog.
TEST(UpdatePreviewGuiTest, ThePreviewRules)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const uint32_t nStart = t.wsA.GetObject()->GetRootSyncChangesetRef();
    {
      SCOPED_TRACE("only A's own changesets: no preview, go ahead");
      ASSERT_NO_FATAL_FAILURE(ASubmitsItsOwn(t, "own0.txt"));
      ASSERT_NO_FATAL_FAILURE(SetSynchronisedTo(*t.wsA.GetObject(), nStart));
      VRO::COptionsConfig().SetUpdatePreviews(true);
      CModalDriver tDriver;
      CUpdatePreviewDlg preview(&MainWindow(), t.pFactoryA);
      EXPECT_TRUE(preview.RunDialog());
      EXPECT_TRUE(tDriver.GetEntered().empty());
      EXPECT_EQ(ToComeOf(t), 1) << "A's own changeset was there to be passed over";
    }
    const unsigned int nB = BSubmitsA(t, "B's revision\n");
    {
      SCOPED_TRACE("previews off: no preview and no refresh of the node");
      VRO::COptionsConfig().SetUpdatePreviews(false);
      const unsigned int nRefreshes = ChangesetsNodeOf(t)->GetRefreshCount();
      CModalDriver tDriver;
      CUpdatePreviewDlg preview(&MainWindow(), t.pFactoryA);
      EXPECT_TRUE(preview.RunDialog());
      EXPECT_TRUE(tDriver.GetEntered().empty());
      EXPECT_EQ(ChangesetsNodeOf(t)->GetRefreshCount(), nRefreshes);
    }
    VRO::COptionsConfig().SetUpdatePreviews(true);
    ASSERT_NO_FATAL_FAILURE(ASubmitsItsOwn(t, "own1.txt"));
    ASSERT_NO_FATAL_FAILURE(ASubmitsItsOwn(t, "own2.txt"));
    ASSERT_NO_FATAL_FAILURE(SetSynchronisedTo(*t.wsA.GetObject(), nStart));
    {
      SCOPED_TRACE("one of B's among three of A's: B's alone listed; Cancel stops");
      CModalDriver tDriver;
      TListed tListed;
      tDriver.Script({[&](wxDialog& dialog) {
                        tListed = ListedIn(dialog);
                        dialog.SetSize(640, 420);
                      },
                      CModalDriver::Press("btnCancel")});
      CUpdatePreviewDlg preview(&MainWindow(), t.pFactoryA);
      EXPECT_FALSE(preview.RunDialog());
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(ToComeOf(t), 4);
      ASSERT_EQ(tListed.aRows.size(), 1u);
      EXPECT_EQ(tListed.aRows[0][0], std::to_string(nB));
    }
    {
      SCOPED_TRACE("the next preview opens at the size the last one closed at");
      CModalDriver tDriver;
      wxSize tSize;
      tDriver.Answer(wxID_OK, [&](wxDialog& dialog) { tSize = dialog.GetSize(); });
      CUpdatePreviewDlg preview(&MainWindow(), t.pFactoryA);
      EXPECT_TRUE(preview.RunDialog());
      EXPECT_EQ(tSize, wxSize(640, 420));
    }
    {
      SCOPED_TRACE("the list cannot be read: said, and the update does not start");
      std::vector<std::string> aWarnings;
      CModalDriver tDriver;
      TDB::SetThrowExceptOnServerDisconnected(true);
      {
        CWarnings tWarnings(aWarnings);
        CUpdatePreviewDlg preview(&MainWindow(), t.pFactoryA);
        EXPECT_FALSE(preview.RunDialog());
      }
      TDB::SetThrowExceptOnServerDisconnected(false);
      EXPECT_TRUE(tDriver.GetEntered().empty());
      ASSERT_EQ(aWarnings.size(), 1u);
      EXPECT_EQ(aWarnings[0].rfind("Handled Exception: ", 0), 0u) << aWarnings[0];
      EXPECT_GT(aWarnings[0].size(), std::string("Handled Exception: ").size()) << "with the core's message";
    }
    {
      SCOPED_TRACE("no changesets node to ask: the preview shows with an empty list");
      CModalDriver tDriver;
      int nRows = -1;
      tDriver.Script({[&](wxDialog& dialog) {
                        VWX::CUpdatePreviewListView* pList = static_cast<CUpdatePreviewDlg&>(dialog).GetListView();
                        nRows = pList != nullptr ? pList->GetItemCount() : -1;
                      },
                      CModalDriver::Press("btnCancel")});
      CUpdatePreviewDlg preview(&MainWindow(), nullptr);
      EXPECT_FALSE(preview.RunDialog());
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(nRows, 0);
    }
  });
}

// Without its resource the preview cannot show: the user is told in the
// log and the update goes ahead as with previews off.
TEST(UpdatePreviewGuiTest, AMissingResourceLetsTheUpdateGoAhead)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    BSubmitsA(t, "B's revision\n");
    VRO::COptionsConfig().SetUpdatePreviews(true);
    CArchiveWithout tArchive(wxGetHomeDir().utf8_string(), {"UpdatePreviewDlg.xrc"});
    ASSERT_TRUE(tArchive.IsReady());
    CModalDriver tDriver;
    std::vector<std::string> aWarnings;
    {
      CWarnings tWarnings(aWarnings);
      CUpdatePreviewDlg preview(&MainWindow(), t.pFactoryA);
      EXPECT_TRUE(preview.RunDialog());
    }
    EXPECT_TRUE(tDriver.GetEntered().empty());
    EXPECT_EQ(aWarnings, std::vector<std::string>({"The update preview could not be shown."}));
  });
}

} // namespace TEST
} // namespace KOLVEX
