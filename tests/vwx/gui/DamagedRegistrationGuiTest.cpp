// A registration whose stored fields do not decode, between two good ones
// in the user's connection database: the navigation tree lists the good
// ones, the log pane names the damaged one (no box stops the user), and
// the file is left as it was.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "VRMConnectDB.h"
#include "VRMServerInfo.h"
#include "VWXExplorerView.h"
#include "VWXFrame.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::RunInFullClient;

// The order matters: these are added one after another, and the entry at index 1 is the one
// expected under ConnectionID 2, the row that gets damaged.
const wchar_t* const SERVERS[] = {L"first.example.org", L"second.example.org", L"third.example.org"};

// Binary mode keeps the bytes untranslated, so two results compare exactly. A file that cannot be
// opened yields an empty string, which is why the test checks for that before relying on the first
// copy.
std::string FileBytes(const std::string& strPath)
{
  std::ifstream tIn(strPath, std::ios::binary);
  std::ostringstream tBytes;
  tBytes << tIn.rdbuf();
  return tBytes.str();
}

// The three registrations stored, the second's Properties then overwritten
// with bytes that are no property set; the database's path.
std::string StoreWithDamagedMiddle()
{
  // Add() below is handed no database, so the check that follows makes sure this object is the
  // current one before anything is stored.
  VRM::CConnectDB db{VCM::CFilePath()};
  EXPECT_EQ(VRM::CConnectDB::GetDB(), &db) << db.GetOpenError().ToUTF8String();
  for (const wchar_t* pszServer : SERVERS)
  {
    VRM::CServerInfo info;
    info.SetServer(pszServer);
    info.SetPort(7001);
    info.SetAuthKind(VRM::CServerInfo::AUTH_PASSWORD);
    info.SetUser(L"alice");
    info.SetClient(L"desk");
    EXPECT_TRUE(info.Add());
  }
  sqlite3_stmt* pStatement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db.GetHandle(),
                               "UPDATE \"connection\" SET \"Properties\" = ?1 WHERE \"ConnectionID\" = 2", -1,
                               &pStatement, nullptr),
            SQLITE_OK);
  const std::string strDamaged = "garbage that is no property set";
  // SQLITE_TRANSIENT has SQLite copy the bytes during the bind, so the statement does not depend
  // on the lifetime of strDamaged.
  sqlite3_bind_blob(pStatement, 1, strDamaged.data(), static_cast<int>(strDamaged.size()), SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(pStatement), SQLITE_DONE);
  sqlite3_finalize(pStatement);
  // An UPDATE that matches no row also ends in SQLITE_DONE, so only the change count proves that a
  // registration was really damaged.
  EXPECT_EQ(sqlite3_changes(db.GetHandle()), 1);
  // The path is copied out before the database is closed; the caller needs it to compare the file
  // afterwards.
  const std::string strPath = db.GetPath().ToUTF8String();
  db.CloseDB();
  return strPath;
}

// Lists only the direct children of the root, in tree order; the cookie carries the position from
// one call to the next.
std::vector<std::string> TopLevelTexts(VWX::CExplorerView& view)
{
  std::vector<std::string> aTexts;
  wxTreeItemIdValue cookie;
  const wxTreeItemId root = view.GetRootItem();
  for (wxTreeItemId item = view.GetFirstChild(root, cookie); item.IsOk(); item = view.GetNextChild(root, cookie))
    aTexts.push_back(view.GetItemText(item).utf8_string());
  return aTexts;
}

TEST(DamagedRegistrationGuiTest, TheTreeListsTheOthersAndTheLogPaneNamesIt)
{
  TEST::CGuiHome tHome;
  const std::string strPath = StoreWithDamagedMiddle();
  // The EXPECT checks in the helper record a failure but let it run on, so a bad setup is stopped
  // here.
  ASSERT_FALSE(HasFailure());
  const std::string strBefore = FileBytes(strPath);
  ASSERT_FALSE(strBefore.empty());
  RunInFullClient([&] {
    VWX::CExplorerView* pView = new VWX::CExplorerView(TEST::MainFrame().GetHostPanel(), VWX::CPerspectivePtr());
    pView->SetSize(0, 0, 400, 600);
    pView->Populate();
    EXPECT_EQ(TopLevelTexts(*pView), (std::vector<std::string>{"first.example.org", "third.example.org"}));
    std::vector<std::string> aNamed;
    EXPECT_TRUE(TEST::IdleUntil([&] {
      const std::vector<std::string> aRows = TEST::LogPaneRows();
      // The condition may run several times, so each pass starts from an empty list; otherwise a
      // row seen twice would break the count of one below.
      aNamed.clear();
      std::copy_if(aRows.begin(), aRows.end(), std::back_inserter(aNamed),
                   [](const std::string& strRow) { return strRow.find("'second.example.org'") != std::string::npos; });
      return !aNamed.empty();
    })) << ::testing::PrintToString(TEST::LogPaneRows());
    ASSERT_EQ(aNamed.size(), 1u) << "one row, though the list is walked more than once";
    EXPECT_NE(aNamed[0].find("cannot be read and is left out"), std::string::npos) << aNamed[0];
    EXPECT_TRUE(TEST::CProbe::Record().aMessageBoxes.empty())
      << "no box: " << ::testing::PrintToString(TEST::CProbe::Record().aMessageBoxes);
    delete pView;
  });
  // Compared only after the client run has returned, so a write made during that run, from filling
  // the tree to deleting the view, would show up.
  EXPECT_EQ(FileBytes(strPath), strBefore) << "the database is left as it was";
}

} // namespace
} // namespace KOLVEX
