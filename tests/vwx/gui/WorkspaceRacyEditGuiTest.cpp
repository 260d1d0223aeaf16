// An edit that keeps the file's size and puts its modification time back
// near the snapshot's (a formatter, a script, a tool that keeps times) is
// still an edit: against the local server, in A's workspace of demo_dev,
// Revert, Undo Checkout, a folder's Revert and Exclude each ask their
// changed-contents question, and No keeps the edit byte for byte. The same
// holds in a workspace database made before full stamps were kept.

#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "WorkspaceItemsFixture.h"
#include "VRWWorkspace.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"

#include <wx/dialog.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

const unsigned int CHECKED_OUT = 0x1;

// Where the rewritten file's time is put, from the time it had when
// checked out (the snapshot's).
enum TTimeCase
{
  SAME_SECOND_OTHER_NANOSECONDS,
  EXACTLY_THE_SNAPSHOTS,
  ONE_SECOND_LATER
};

const char* NameOf(TTimeCase eCase)
{
  switch (eCase)
  {
  case SAME_SECOND_OTHER_NANOSECONDS:
    return "the snapshot's second, other nanoseconds";
  case EXACTLY_THE_SNAPSHOTS:
    return "exactly the snapshot's time";
  default:
    return "one second later";
  }
}

struct TBox
{
  std::string strTitle;
  std::string strMessage;
};

// Rewrites the file with as many other bytes and sets its time; the new
// bytes.
std::string RewriteKeepingSize(const std::string& strPath, TTimeCase eCase)
{
  struct stat before;
  EXPECT_EQ(::stat(strPath.c_str(), &before), 0);
  std::string strBytes = ReadFile(strPath);
  EXPECT_FALSE(strBytes.empty());
  for (char& c : strBytes)
    c = c == 'Z' ? 'Y' : 'Z';
  WriteFile(strPath, strBytes);
  struct timespec aTimes[2] = {before.st_atim, before.st_mtim};
  if (eCase == SAME_SECOND_OTHER_NANOSECONDS)
    aTimes[1].tv_nsec = (before.st_mtim.tv_nsec + 500000000L) % 1000000000L;
  else if (eCase == ONE_SECOND_LATER)
    aTimes[1].tv_sec += 1;
  EXPECT_EQ(::utimensat(AT_FDCWD, strPath.c_str(), aTimes, 0), 0);
  return strBytes;
}

// The names of a table's fields from the named one on, in their stored
// order.
std::vector<std::string> FieldsFrom(sqlite3* pHandle, const char* pszTable, const char* pszField)
{
  std::vector<std::string> aNames;
  sqlite3_stmt* pQuery = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(pHandle,
                               "SELECT name FROM kvx_fields WHERE table_name=?1 AND number>="
                               "(SELECT number FROM kvx_fields WHERE table_name=?1 AND name=?2) ORDER BY number",
                               -1, &pQuery, nullptr),
            SQLITE_OK)
    << sqlite3_errmsg(pHandle);
  sqlite3_bind_text(pQuery, 1, pszTable, -1, SQLITE_STATIC);
  sqlite3_bind_text(pQuery, 2, pszField, -1, SQLITE_STATIC);
  while (sqlite3_step(pQuery) == SQLITE_ROW)
    aNames.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(pQuery, 0)));
  sqlite3_finalize(pQuery);
  EXPECT_FALSE(aNames.empty()) << pszTable << " has no field " << pszField;
  return aNames;
}

// A database of the program before stamps were kept: the file and change
// item tables without them and without every field added after them, as
// that program defined them.
void MakeDatabaseOfBefore(VRW::CWorkspace& ws)
{
  ws.CloseDB();
  sqlite3* pHandle = nullptr;
  ASSERT_EQ(sqlite3_open(ws.GetDBPath().ToUTF8String().c_str(), &pHandle), SQLITE_OK);
  std::string strSQL;
  for (const auto& [pszTable, pszField] :
       {std::pair<const char*, const char*>{"file", "Stamp"}, {"change_item", "LocalStamp"}})
    for (const std::string& strName : FieldsFrom(pHandle, pszTable, pszField))
      strSQL += std::string("ALTER TABLE \"") + pszTable + "\" DROP COLUMN \"" + strName + "\";" +
                "DELETE FROM kvx_fields WHERE table_name='" + pszTable + "' AND name='" + strName + "';";
  EXPECT_EQ(sqlite3_exec(pHandle, strSQL.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(pHandle);
  sqlite3_close(pHandle);
}

// Runs the command with every box recorded and answered: Yes to the
// boxes before the one asked about, then No.
std::vector<TBox> RunAnswering(int nYesFirst, const std::function<void()>& fnCommand)
{
  CProbe::Record().nMessageBoxAnswer = -1;
  std::vector<TBox> aBoxes;
  CModalDriver tDriver;
  auto record = [&aBoxes](wxDialog& dialog) {
    TShownBox tBox;
    RecordBox(tBox)(dialog);
    aBoxes.push_back({tBox.strTitle, tBox.strMessage});
  };
  for (int i = 0; i < nYesFirst; ++i)
    tDriver.Answer(wxID_YES, record);
  tDriver.Answer(wxID_NO, record);
  fnCommand();
  return aBoxes;
}

struct TCommand
{
  const char* pszName;
  const wchar_t* pszFile;
  const char* pszTitle;
  const char* pszQuestion;
  int nYesFirst;
  std::function<void(TTwoUsers&)> fnRun;
};

std::vector<TCommand> Commands()
{
  return {
    {"Revert", L"a.txt", "Revert File", "The file contents have changed.  Proceed with Revert?", 0,
     [](TTwoUsers& t) { t.pFactoryA->FileRevert(Nodes({t.FileNodeA(L"a.txt")}), true, true); }},
    {"Undo Checkout", L"a.txt", "Undo Checkout", "The file contents have changed.  Proceed with Undo Checkout?", 0,
     [](TTwoUsers& t) { t.pFactoryA->FileUndo(Nodes({t.FileNodeA(L"a.txt")}), true); }},
    {"folder Revert", L"dir/a.txt", "Revert File", "The file contents have changed.  Proceed with Revert?", 0,
     [](TTwoUsers& t) { t.pFactoryA->FileRevert(Nodes({t.FolderNodeA(L"dir")}), true, true); }},
    {"Exclude", L"dir/a.txt", "Revert File", "The file contents have changed.  Proceed with Revert?", 1,
     [](TTwoUsers& t) {
       CBarePerspective tPsp;
       VWX::CMappingFolderNode* pDir = t.FolderNodeA(L"dir");
       ASSERT_NE(pDir, nullptr);
       ASSERT_TRUE(pDir->OnTreeUpdateUI(20195));
       pDir->OnTreeCmd(20195, VWX::CPerspectivePtr(&tPsp));
     }},
  };
}

void RunTable(bool bDatabaseOfBefore)
{
  RunWithTwoUsers({}, [bDatabaseOfBefore](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    ASSERT_TRUE(Edit(ws, L"a.txt"));
    ASSERT_TRUE(Edit(ws, L"dir/a.txt"));
    if (bDatabaseOfBefore)
      MakeDatabaseOfBefore(ws);
    for (const TCommand& command : Commands())
    {
      const std::wstring strFile(command.pszFile);
      const std::string strPath = t.strFolderA + "/" + std::string(strFile.begin(), strFile.end());
      const size_t nSlash = strFile.rfind(L'/');
      const std::wstring strFolder = nSlash == std::wstring::npos ? L"" : strFile.substr(0, nSlash);
      const std::wstring strName = nSlash == std::wstring::npos ? strFile : strFile.substr(nSlash + 1);
      for (TTimeCase eCase : {SAME_SECOND_OTHER_NANOSECONDS, EXACTLY_THE_SNAPSHOTS, ONE_SECOND_LATER})
      {
        SCOPED_TRACE(std::string(command.pszName) + ", " + NameOf(eCase));
        const std::string strEdit = RewriteKeepingSize(strPath, eCase);
        const std::vector<TBox> aBoxes = RunAnswering(command.nYesFirst, [&] { command.fnRun(t); });
        ASSERT_EQ(aBoxes.size(), static_cast<size_t>(command.nYesFirst + 1));
        EXPECT_EQ(aBoxes.back().strTitle, command.pszTitle);
        EXPECT_EQ(aBoxes.back().strMessage, command.pszQuestion);
        EXPECT_EQ(ReadFile(strPath), strEdit) << "the edit kept byte for byte";
        EXPECT_EQ(TTwoUsers::State(ws, strFolder.c_str(), strName.c_str()) & CHECKED_OUT, CHECKED_OUT);
      }
    }
  });
}

} // namespace

TEST(WorkspaceRacyEditGuiTest, ASameSizeEditAtTheSnapshotsTimeIsAskedAboutByEveryCommand)
{
  RunTable(false);
}

TEST(WorkspaceRacyEditGuiTest, ADatabaseMadeBeforeStampsGivesTheSameAnswers)
{
  RunTable(true);
}

} // namespace TEST
} // namespace KOLVEX
