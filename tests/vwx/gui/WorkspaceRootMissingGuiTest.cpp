// A workspace whose local root, which holds its database, is gone: removed
// while the client runs, or before the client opened the database (as at
// a start). The client neither makes the root again nor a new empty
// database in it; the root's renewal says once in the log pane that the
// folder does not exist; a database connection opened before the removal
// still reads what was recorded in it.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "TwoUsersFixture.h"
#include "VRWChangeEnum.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceRootMissing.h"
#include "VWXMappingFolderNode.h"
#include "VWXWindowTaskWorker.h"
#include "WorkspaceCommandsFixture.h"
#include "WorkspaceItemsFixture.h"

#include <wx/filename.h>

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

} // namespace TEST
} // namespace KOLVEX
