// A workspace whose local root, which holds its database, is gone: removed
// while the client runs, or before the client opened the database (as at
// a start). The client neither makes the root again nor a new empty
// database in it; the root's renewal says once in the log pane that the
// folder does not exist; a database connection opened before the removal
// still reads what was recorded in it.

#include "BarePerspective.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VROOptionsConfig.h"
#include "VRWChangeEnum.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceRootMissing.h"
#include "VWXMappingFolderNode.h"
#include "VWXPerspectivePtr.h"
#include "VWXWindowTaskWorker.h"
#include "WorkspaceCommandsFixture.h"
#include "WorkspaceItemsFixture.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {
namespace {

size_t LogRowsSaying(const std::string& strText)
{
  const std::vector<std::string> aRows = LogPaneRows();
  return static_cast<size_t>(std::count_if(
    aRows.begin(), aRows.end(), [&](const std::string& strRow) { return strRow.find(strText) != std::string::npos; }));
}

// How the workspace's database last met the client before its root went.
enum class EOpened
{
  // Its GUI thread's connection is open, with a recorded change in it.
  WHILE_RUNNING,
  // No connection is open, as when the client starts.
  NOT_YET,
};

struct TRootCase
{
  const char* pszName;
  EOpened nOpened;
};

// What a task's thread met opening the database: "missing", "opened" or
// another failure's text.
std::string OpenOnAThread(VRW::CWorkspace& ws)
{
  std::string strMet;
  bool bDone = false;
  VWX::RunTask(
    nullptr,
    [&ws, &strMet] {
      try
      {
        strMet = ws.GetDB() != nullptr ? "opened" : "none";
      }
      catch (const VRW::EWorkspaceRootMissing&)
      {
        strMet = "missing";
      }
      catch (const EBaseException& e)
      {
        strMet = e.GetErrorMessage().ToUTF8String();
      }
      ws.CloseThreadDB();
    },
    [&bDone] { bDone = true; });
  EXPECT_TRUE(IdleUntil([&] { return bDone; }));
  return strMet;
}

} // namespace

TEST(WorkspaceRootMissingGuiTest, AGoneRootIsToldAndNotMadeAgain)
{
  const TRootCase aCases[] = {
    {"removed while the database is open", EOpened::WHILE_RUNNING},
    {"gone before the database was opened", EOpened::NOT_YET},
  };
  for (const TRootCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    RunWithTwoUsers({}, [&](TTwoUsers& t) {
      VRW::CWorkspace& ws = *t.wsA.GetObject();
      if (tCase.nOpened == EOpened::WHILE_RUNNING)
        ASSERT_TRUE(Edit(ws, L"a.txt"));
      else
        ws.CloseDB();
      ASSERT_TRUE(wxFileName::Rmdir(wxString::FromUTF8(t.strFolderA), wxPATH_RMDIR_RECURSIVE));
      const std::string strTold = "The workspace folder '" + t.strFolderA + "' does not exist";

      for (int nRenewal = 0; nRenewal < 2; ++nRenewal)
      {
        VCM::CArray<VWX::CNodePtr> aChildren;
        t.pRootA->DoRefreshEx(aChildren);
      }
      EXPECT_EQ(OpenOnAThread(ws), "missing");
      EXPECT_FALSE(PathExists(t.strFolderA)) << "the root was made again";
      EXPECT_TRUE(IdleUntil([&] { return LogRowsSaying(strTold) > 0; }));
      EXPECT_EQ(LogRowsSaying(strTold), 1u) << "told once, not at every renewal";

      if (tCase.nOpened == EOpened::WHILE_RUNNING)
      {
        // The connection opened before keeps the change recorded there.
        VRW::TObjectInvokeRef<VRW::CChangeEnum> changes = ws.GetLocalChanges();
        uint32_t nItems = 0;
        if (changes.IsOk() && changes->GetFirst())
          changes->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_ITEM_COUNT, nItems);
        EXPECT_EQ(nItems, 1u);
      }

      // The folder back, the database opens again, and a root gone again is
      // told again.
      ASSERT_EQ(::mkdir(t.strFolderA.c_str(), 0700), 0);
      EXPECT_EQ(OpenOnAThread(ws), "opened");
      {
        VCM::CArray<VWX::CNodePtr> aChildren;
        t.pRootA->DoRefreshEx(aChildren);
      }
      ASSERT_TRUE(wxFileName::Rmdir(wxString::FromUTF8(t.strFolderA), wxPATH_RMDIR_RECURSIVE));
      ws.CloseDB();
      {
        VCM::CArray<VWX::CNodePtr> aChildren;
        t.pRootA->DoRefreshEx(aChildren);
      }
      EXPECT_TRUE(IdleUntil([&] { return LogRowsSaying(strTold) == 2; }));
      EXPECT_FALSE(PathExists(t.strFolderA));
    });
  }
}

// An update's task leaves its thread's connection open when it ends, and
// the next task's thread is given the same ID: the next update after the
// root went must meet the gone root, not the connection left behind, and
// must not make the root again to write B's revision into it.
TEST(WorkspaceRootMissingGuiTest, AnUpdateAfterTheRootWentFailsAndMakesNoRoot)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::COptionsConfig().SetUpdatePreviews(false);
    CModalDriver tDriver;
    CBarePerspective tPsp;
    auto bSubmitsA = [&t](const char* pszBytes) {
      ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"a.txt"));
      WriteFile(t.strFolderB + "/a.txt", pszBytes);
      ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B changes a.txt"), 0u);
    };
    // The error box the failed update shows.
    std::string strTold;
    auto answerError = [&tDriver, &strTold] {
      tDriver.Answer(wxID_OK, [&strTold](wxDialog& dialog) {
        wxMessageDialog* pStock = wxDynamicCast(&dialog, wxMessageDialog);
        strTold = (pStock != nullptr ? pStock->GetMessage() : dialog.GetTitle()).utf8_string();
      });
    };
    auto updateA = [&t, &tPsp] {
      const int nEnded = t.pRootA->GetEndedUpdateCount();
      EXPECT_TRUE(t.pRootA->DoAsyncUpdate(VWX::CPerspectivePtr(&tPsp), true, false, 0, false));
      EXPECT_TRUE(IdleUntil([&] { return t.pRootA->GetEndedUpdateCount() > nEnded; }));
    };

    bSubmitsA("B's revision 6\n");
    updateA();
    ASSERT_TRUE(t.pRootA->GetLastUpdateSucceeded()) << t.pRootA->GetLastUpdateError().ToUTF8String();
    ASSERT_EQ(ReadFile(t.strFolderA + "/a.txt"), "B's revision 6\n");

    bSubmitsA("B's revision 7\n");
    ASSERT_TRUE(wxFileName::Rmdir(wxString::FromUTF8(t.strFolderA), wxPATH_RMDIR_RECURSIVE));
    answerError();
    updateA();
    const std::string strMissing = "The workspace folder '" + t.strFolderA + "' does not exist";
    EXPECT_FALSE(t.pRootA->GetLastUpdateSucceeded());
    EXPECT_EQ(t.pRootA->GetLastUpdateError().ToUTF8String(), strMissing);
    EXPECT_NE(strTold.find(strMissing), std::string::npos) << "the user is told: " << strTold;
    EXPECT_FALSE(PathExists(t.strFolderA)) << "the root was made again";
  });
}

} // namespace TEST
} // namespace KOLVEX
