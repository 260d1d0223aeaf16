// Shelving a workspace's local changeset from its changeset window, in the
// full client against the local server: the current changeset's Shelve &
// Revert and Shelve, the checks before anything is sent, and the faults of
// each step through the core's seams, after which the workspace is as it
// was and the window open.

#include "ChangesetDlgFixture.h"
#include "GuiHarness.h"
#include "VCMSHA1Digest.h"
#include "VRWChangeProxy.h"
#include "VRWLocalChanges.h"
#include "VRWWorkspace.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXListView.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWsPsp.h"
#include "WaitFor.h"
#include "WorkspaceCommandsFixture.h"

#include <wx/toolbar.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

const char CHANGES[] = "demo:0x80";
const int CMD_SHELVE = 20150;
const int CMD_SHELVE_REVERT = 20151;
const int CMD_CHECK_OUT = 20169;

void SendCommand(wxWindow& tWnd, int nId)
{
  wxCommandEvent tEvent(wxEVT_MENU, nId);
  tEvent.SetEventObject(&tWnd);
  tWnd.GetEventHandler()->ProcessEvent(tEvent);
}

std::string Sha1Hex(const std::string& strBytes)
{
  VCM::CSHA1Digest digest;
  digest.Update(reinterpret_cast<const uint8_t*>(strBytes.data()), strBytes.size());
  std::string strHex = VCM::CString(VCM::CSHA1Digest::ToHex(digest.Final())).utf8_string();
  for (char& c : strHex)
    c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return strHex;
}

std::string Rows(TTwoUsers& t, const std::string& strSql)
{
  return t.a.tServer.Rows(strSql.c_str());
}

// The log pane's rows that are exactly the text.
int RowsOf(const std::string& strText)
{
  int nRows = 0;
  for (const std::string& strRow : LogPaneRows())
    if (strRow.find(strText) != std::string::npos && strRow.find(strText + " ") == std::string::npos)
      ++nRows;
  return nRows;
}

// a.txt and dir/b.txt checked out through their command and edited.
bool EditBoth(TTwoUsers& t, CWsPsp& tPsp)
{
  for (const wchar_t* pszPath : {L"a.txt", L"dir/b.txt"})
  {
    CMappingFileNode* pNode = t.FileNodeA(pszPath);
    if (pNode == nullptr ||
        !t.pFactoryA->OnMappingItemMultiCmd(CMD_CHECK_OUT, Nodes({pNode}), CPerspectivePtr(&tPsp)))
      return false;
    WriteFile(t.strFolderA + "/" + VCM::CString(pszPath).utf8_string(),
              "parked " + VCM::CString(pszPath).utf8_string() + "\n");
  }
  return true;
}

// The default local changeset's command (Shelve or Shelve & Revert), its
// window shown with its rows.
CChangesetDlg* OpenShelve(TTwoUsers& t, CWsPsp& tPsp, int nCommand)
{
  CCurrentChangesetNodePtr node = t.pFactoryA->GetCurrentChangesetNode(LocalChange(t));
  CCurrentChangesetNode* pNode = static_cast<CCurrentChangesetNode*>(node);
  if (pNode == nullptr || !pNode->OnTreeUpdateUI(nCommand) || !pNode->OnTreeCmd(nCommand, CPerspectivePtr(&tPsp)))
    return nullptr;
  if (!WaitFor([&] { return ShownDlg(tPsp) != nullptr; }))
    return nullptr;
  CChangesetDlg* pDlg = ShownDlg(tPsp);
  CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
  WaitFor([&] { return !tItems.HasPendingWork() && tItems.GetItemCount() > 0; });
  return pDlg;
}

void Describe(CChangesetDlg& tDlg, const wchar_t* pszText)
{
  tDlg.GetTopPane()->GetDescriptionCtrl()->SetValue(pszText);
}

// What a failed shelve must leave alone: the workspace's change items and
// local changesets, the files' bytes, and the server's shelved changesets.
struct TSnapshot
{
  std::vector<std::pair<uint32_t, uint32_t>> aItems;
  size_t nChanges = 0;
  std::string strA;
  std::string strB;
  std::string strShelved;

  static TSnapshot Take(TTwoUsers& t)
  {
    TSnapshot s;
    VRW::CLocalChanges local(*t.wsA.GetObject());
    for (const VDB::TChangeItemRecord& item : local.Items(0))
      s.aItems.emplace_back(item.nID, item.nChangeID);
    s.nChanges = local.Changes().size();
    s.strA = ReadFile(t.strFolderA + "/a.txt");
    s.strB = ReadFile(t.strFolderA + "/dir/b.txt");
    s.strShelved = Rows(t, "SELECT count(*) FROM shelveset");
    return s;
  }
  bool operator==(const TSnapshot& o) const
  {
    return aItems == o.aItems && nChanges == o.nChanges && strA == o.strA && strB == o.strB &&
           strShelved == o.strShelved;
  }
};

std::string NewestShelved(TTwoUsers& t)
{
  return Rows(t, "SELECT max(id) FROM shelveset");
}

} // namespace

// Shelve & Revert with both items checked: the server holds one shelved
// changeset of demo_dev with the two edited files' bytes, the workspace's
// files are back at their revisions, read-only and not checked out, the
// local changeset is gone and the window closed.
TEST(ChangesetShelveGuiTest, ShelveAndRevertParksTheWorkOnTheServer)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    VDB::TFileRecord a;
    VDB::TFileRecord b;
    ASSERT_TRUE(VRW::CLocalChanges(*t.wsA.GetObject()).FindFile(L"a.txt", a));
    ASSERT_TRUE(VRW::CLocalChanges(*t.wsA.GetObject()).FindFile(L"dir/b.txt", b));
    const std::string strA = ReadFile(t.strFolderA + "/a.txt");
    const std::string strB = ReadFile(t.strFolderA + "/dir/b.txt");
    ASSERT_TRUE(EditBoth(t, *pPsp));
    const std::string strBefore = Rows(t, "SELECT count(*) FROM shelveset");
    CChangesetDlg* pDlg = OpenShelve(t, *pPsp, CMD_SHELVE_REVERT);
    ASSERT_NE(pDlg, nullptr);
    EXPECT_TRUE(pDlg->GetTitle().StartsWith(L"Shelve and revert changeset"));
    wxToolBar& tBar = *pDlg->GetToolbar();
    ASSERT_NE(tBar.FindById(CMD_SHELVE), nullptr);
    tBar.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(tBar.GetToolEnabled(CMD_SHELVE));
    EXPECT_EQ(Ticked(*pDlg->GetTopPane()->GetItemsView()).size(), 2u);
    Describe(*pDlg, L"Parked work");
    SendCommand(*pDlg, CMD_SHELVE);
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != pDlg; }));

    EXPECT_EQ(Rows(t, "SELECT count(*) FROM shelveset"), std::to_string(std::stoi(strBefore) + 1));
    const std::string strN = NewestShelved(t);
    EXPECT_EQ(Rows(t, "SELECT s.name, h.description, h.kind, h.client_name FROM shelveset h JOIN stream s ON "
                      "s.id = h.stream_id WHERE h.id = " + strN),
              "demo_dev|Parked work|0|ann@" + wxGetFullHostName().Lower().utf8_string());
    EXPECT_EQ(Rows(t, "SELECT group_concat(path || ':' || hex(new_sha1), ' ') FROM (SELECT path, new_sha1 FROM "
                      "shelveset_item WHERE shelveset_id = " + strN + " ORDER BY position)"),
              "a.txt:" + Sha1Hex("parked a.txt\n") + " dir/b.txt:" + Sha1Hex("parked dir/b.txt\n"));
    EXPECT_EQ(Rows(t, "SELECT count(*) FROM shelveset_item WHERE server_sha1 IS NOT NULL AND shelveset_id = " + strN),
              "2")
      << "each item keeps the revision it is based on";

    VRW::CLocalChanges local(*t.wsA.GetObject());
    EXPECT_TRUE(local.Items(0).empty());
    VDB::TChangeRecord change;
    EXPECT_FALSE(local.FindChange(VCM::CString(), change)) << "the local changeset is gone";
    VDB::TFileRecord after;
    ASSERT_TRUE(local.FindFile(L"a.txt", after));
    EXPECT_EQ(after.Revision, a.Revision);
    ASSERT_TRUE(local.FindFile(L"dir/b.txt", after));
    EXPECT_EQ(after.Revision, b.Revision);
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), strA);
    EXPECT_EQ(ReadFile(t.strFolderA + "/dir/b.txt"), strB);
    for (const char* pszPath : {"/a.txt", "/dir/b.txt"})
    {
      struct stat info;
      ASSERT_EQ(::stat((t.strFolderA + pszPath).c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 0222, 0u) << pszPath << " read-only";
    }
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"a.txt") & 1u, 0u) << "not checked out";
  });
}

// Plain Shelve of both: a shelved changeset as above, the edits stay on
// disk, checked out in the same local changeset, and no new local
// changeset appears. With one unchecked, that one moves into a new local
// changeset of no description and only the checked one is shelved.
TEST(ChangesetShelveGuiTest, PlainShelveKeepsTheEditsAndMovesOutTheUnchecked)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    ASSERT_TRUE(EditBoth(t, *pPsp));
    const TSnapshot before = TSnapshot::Take(t);
    CChangesetDlg* pDlg = OpenShelve(t, *pPsp, CMD_SHELVE);
    ASSERT_NE(pDlg, nullptr);
    Describe(*pDlg, L"Kept work");
    SendCommand(*pDlg, CMD_SHELVE);
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != pDlg; }));
    const TSnapshot after = TSnapshot::Take(t);
    EXPECT_EQ(after.aItems, before.aItems) << "the same items in the same changeset";
    EXPECT_EQ(after.nChanges, before.nChanges);
    EXPECT_EQ(after.strA, "parked a.txt\n");
    EXPECT_EQ(after.strB, "parked dir/b.txt\n");
    EXPECT_EQ(std::stoi(after.strShelved), std::stoi(before.strShelved) + 1);
    EXPECT_EQ(Rows(t, "SELECT count(*) FROM shelveset_item WHERE shelveset_id = " + NewestShelved(t)), "2");
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"a.txt") & 1u, 1u) << "still checked out";

    pDlg = OpenShelve(t, *pPsp, CMD_SHELVE);
    ASSERT_NE(pDlg, nullptr);
    CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
    for (long i = 0; i < tItems.GetItemCount(); ++i)
      tItems.GetItemNode(i)->SetChecked(tItems.GetItemText(i) == L"a.txt", false);
    Describe(*pDlg, L"Only a");
    SendCommand(*pDlg, CMD_SHELVE);
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != pDlg; }));
    EXPECT_EQ(Rows(t, "SELECT path FROM shelveset_item WHERE shelveset_id = " + NewestShelved(t)), "a.txt");
    VRW::CLocalChanges local(*t.wsA.GetObject());
    EXPECT_EQ(local.Changes().size(), before.nChanges + 1);
    VDB::TFileRecord file;
    ASSERT_TRUE(local.FindFile(L"dir/b.txt", file));
    VDB::TChangeItemRecord item;
    ASSERT_TRUE(local.FindItem(file.FileID, item));
    VDB::TChangeRecord moved;
    ASSERT_TRUE(local.FindChangeByID(item.nChangeID, moved));
    EXPECT_FALSE(moved.IsDefault);
    EXPECT_EQ(moved.Description, VCM::CString());
  });
}

// Nothing checked, or no description (the prompt, blanks): the message,
// no shelved changeset, the window open.
TEST(ChangesetShelveGuiTest, ChecksBeforeAnythingIsSent)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    ASSERT_TRUE(EditBoth(t, *pPsp));
    const TSnapshot before = TSnapshot::Take(t);
    CChangesetDlg* pDlg = OpenShelve(t, *pPsp, CMD_SHELVE_REVERT);
    ASSERT_NE(pDlg, nullptr);
    struct TCase
    {
      const char* pszName;
      const wchar_t* pszDescription;
      bool bChecked;
      const char* pszMessage;
    };
    const TCase aCases[] = {
      {"the prompt", nullptr, true, "You must specify a description"},
      {"blanks", L" \t ", true, "You must specify a description"},
      {"nothing checked", L"Parked", false, "You need to select a change before you can shelve this changeset"},
    };
    CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
    for (const TCase& c : aCases)
    {
      SCOPED_TRACE(c.pszName);
      if (c.pszDescription != nullptr)
        Describe(*pDlg, c.pszDescription);
      for (long i = 0; i < tItems.GetItemCount(); ++i)
        tItems.GetItemNode(i)->SetChecked(c.bChecked, false);
      CProbe::Record().aMessageBoxes.clear();
      SendCommand(*pDlg, CMD_SHELVE);
      EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{c.pszMessage});
      EXPECT_EQ(ShownDlg(*pPsp), pDlg);
      EXPECT_TRUE(TSnapshot::Take(t) == before);
    }
  });
}

// Each step's fault through the core's seams: its message in the log
// pane, the window open, and the workspace and the disk as before; only a
// failed commit leaves the shelved changeset on the server (a spare copy).
TEST(ChangesetShelveGuiTest, EveryFaultLeavesTheWorkspaceAsItWas)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    ASSERT_TRUE(EditBoth(t, *pPsp));
    struct TCase
    {
      const char* pszName;
      void (*pfnSeam)();
      const char* pszMessage;
      int nShelvedAdded;
    };
    const TCase aCases[] = {
      {"no change proxy", [] { VRW::CWorkspace::GiveNoChangeProxyOnce(); },
       "Failed to shelve changes. Cannot find change proxy.", 0},
      {"the new changeset refused", [] { VRW::CChangeProxy::ForceChangesetResult(L"CreateLocalChangeset", 1); },
       "Failed to make new changeset while shelving changes.", 0},
      {"the move refused", [] { VRW::CChangeProxy::ForceChangesetResult(L"MoveChangeItems", 1); },
       "Failed to move unselected items to new changeset while shelving.", 0},
      {"the shelve refused", [] { VRW::CChangeProxy::ForceChangesetResult(L"ShelveChangeset", 4); },
       "Failed to shelve changes.", 0},
      {"the commit failed", [] { VRW::CChangeProxy::FailNextCommit(); }, "Failed to shelve changes.", 1},
    };
    for (const TCase& c : aCases)
    {
      SCOPED_TRACE(c.pszName);
      const TSnapshot before = TSnapshot::Take(t);
      CChangesetDlg* pDlg = OpenShelve(t, *pPsp, CMD_SHELVE_REVERT);
      ASSERT_NE(pDlg, nullptr);
      CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
      // One unchecked, so that the new changeset and the move are asked.
      for (long i = 0; i < tItems.GetItemCount(); ++i)
        tItems.GetItemNode(i)->SetChecked(tItems.GetItemText(i) == L"a.txt", false);
      Describe(*pDlg, L"Faulty");
      const int nRows = RowsOf(c.pszMessage);
      c.pfnSeam();
      SendCommand(*pDlg, CMD_SHELVE);
      EXPECT_TRUE(WaitFor([&] { return RowsOf(c.pszMessage) > nRows; })) << c.pszMessage;
      EXPECT_EQ(ShownDlg(*pPsp), pDlg) << "the window stays open";
      TSnapshot after = TSnapshot::Take(t);
      EXPECT_EQ(std::stoi(after.strShelved), std::stoi(before.strShelved) + c.nShelvedAdded);
      after.strShelved = before.strShelved;
      EXPECT_TRUE(after == before);
      for (long i = 0; i < tItems.GetItemCount(); ++i)
        tItems.GetItemNode(i)->SetChecked(true, false);
      pDlg->PerspectiveClose();
      WaitFor([&] { return ShownDlg(*pPsp) != pDlg; });
    }
  });
}

} // namespace TEST
} // namespace KOLVEX

namespace KOLVEX {
namespace TEST {

// The server closes the connection at the shelve's first upload: the
// window stays open, nothing is shelved, the edits and records are as
// they were.
TEST(ChangesetShelveGuiTest, AServerGoneDuringTheUploadLosesNothing)
{
  RunWithTwoUsers({"--repository", CHANGES, "--force-answer", "11:2:close@1"}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    ASSERT_TRUE(EditBoth(t, *pPsp));
    const TSnapshot before = TSnapshot::Take(t);
    CChangesetDlg* pDlg = OpenShelve(t, *pPsp, CMD_SHELVE_REVERT);
    ASSERT_NE(pDlg, nullptr);
    Describe(*pDlg, L"Dropped");
    const size_t nRows = LogPaneRows().size();
    SendCommand(*pDlg, CMD_SHELVE);
    EXPECT_TRUE(WaitFor([&] { return LogPaneRows().size() > nRows; })) << "the fault is told";
    EXPECT_TRUE(t.a.tServer.LogHas("forced answer to method 2 of type 11: closing"));
    const std::vector<std::string> aRows = LogPaneRows();
    EXPECT_NE(std::find_if(aRows.begin() + static_cast<std::ptrdiff_t>(nRows), aRows.end(),
                           [](const std::string& strRow) {
                             return strRow.find("Connection to server lost") != std::string::npos;
                           }),
              aRows.end())
      << "the row gives the core's text";
    ASSERT_EQ(ShownDlg(*pPsp), pDlg) << "the window stays open";
    EXPECT_TRUE(TSnapshot::Take(t) == before);

    // Shelve again: the client logs in anew and the shelve goes out on the
    // new session's repository view.
    SendCommand(*pDlg, CMD_SHELVE);
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != pDlg; })) << "the second shelve succeeds";
    EXPECT_EQ(Rows(t, "SELECT count(*) FROM shelveset"), std::to_string(std::stoi(before.strShelved) + 1));
    const std::string strN = NewestShelved(t);
    EXPECT_EQ(Rows(t, "SELECT description FROM shelveset WHERE id = " + strN), "Dropped");
    EXPECT_EQ(Rows(t, "SELECT group_concat(path || ':' || hex(new_sha1), ' ') FROM (SELECT path, new_sha1 FROM "
                      "shelveset_item WHERE shelveset_id = " + strN + " ORDER BY position)"),
              "a.txt:" + Sha1Hex("parked a.txt\n") + " dir/b.txt:" + Sha1Hex("parked dir/b.txt\n"));
    EXPECT_FALSE(t.a.tServer.LogHas("frame for unknown handle"));
    EXPECT_TRUE(VRW::CLocalChanges(*t.wsA.GetObject()).Items(0).empty()) << "the revert took effect";
  });
}

} // namespace TEST
} // namespace KOLVEX
