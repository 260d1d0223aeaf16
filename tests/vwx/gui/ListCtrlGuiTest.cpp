// The client's lists on real windows: the frame's pictures and theme
// colours, sorting by column headings, and the text export with its file
// errors.

#include "PathExists.h"
#include "ControlsFixture.h"
#include "GuiHarness.h"
#include "TempDir.h"
#include "VFHFileError.h"
#include "VROOptionsConfig.h"
#include "VWXApplication.h"
#include "VWXListCtrl.h"
#include "VWXMainFrame.h"
#include "VWXSavableListCtrl.h"

#include <wx/colour.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace KOLVEX {
namespace {

using VWX::CSavableListCtrl;
typedef std::vector<std::string> TRow;

class ListCtrlTest : public TEST::CControlsFixture
{
protected:
  // A report list with the columns and rows given as UTF-8.
  CSavableListCtrl* MakeList(const TRow& aColumns, const std::vector<TRow>& aRows, unsigned int nFlags = 0)
  {
    // The host window owns the list as its child, so a test may drop the pointer without deleting
    // it.
    CSavableListCtrl* pList = new CSavableListCtrl(m_pHost, wxID_ANY, wxPoint(0, 0), wxSize(460, 300), wxLC_REPORT,
                                                   wxDefaultValidator, VCM::CString(L"list"), nFlags);
    for (size_t i = 0; i < aColumns.size(); ++i)
      pList->AppendColumn(wxString::FromUTF8(aColumns[i]), wxLIST_FORMAT_LEFT, 140);
    for (size_t nRow = 0; nRow < aRows.size(); ++nRow)
    {
      // The row starts with an empty label and its first cell is filled by SetItem() like the
      // others. A row given fewer cells than there are columns leaves the rest empty.
      const long nItem = pList->InsertItem(static_cast<long>(nRow), wxString());
      for (size_t nCol = 0; nCol < aRows[nRow].size(); ++nCol)
        pList->SetItem(nItem, static_cast<int>(nCol), wxString::FromUTF8(aRows[nRow][nCol]));
    }
    return pList;
  }

  std::string PathIn(const std::string& strName) const { return HomePath() + "/" + strName; }
};

// A reader of RFC 4180 records: quoted fields with doubled quotes inside,
// commas and line breaks taken literally within quotes, records ended by LF.
std::vector<TRow> ReadCsv(const std::string& strText)
{
  // The state is one flag, bQuoted, plus the field and record being built. Reading "x""y" opens
  // the quotes, adds x, takes the doubled quote as one, adds y and closes, which gives x"y.
  std::vector<TRow> aRecords;
  TRow aFields;
  std::string strField;
  bool bQuoted = false;
  for (size_t i = 0; i < strText.size(); ++i)
  {
    const char c = strText[i];
    if (bQuoted)
    {
      // Within quotes a quote is ambiguous until the next character is seen: a second quote is a
      // literal one and is skipped by the ++i, anything else means the field has ended.
      if (c != '"')
        strField += c;
      else if (i + 1 < strText.size() && strText[i + 1] == '"')
        strField += strText[++i];
      else
        bQuoted = false;
    }
    else if (c == '"')
      bQuoted = true;
    else if (c == ',')
    {
      aFields.push_back(strField);
      strField.clear();
    }
    else if (c == '\n')
    {
      // A line with nothing on it gives a record without fields instead of one holding an empty
      // field. Text after the last line feed is not returned, so an export that lacks its final
      // line end shows up as a missing record.
      if (!aFields.empty() || !strField.empty())
        aFields.push_back(strField);
      aRecords.push_back(aFields);
      aFields.clear();
      strField.clear();
    }
    else
      strField += c;
  }
  return aRecords;
}

// One export: the list to build and the exact bytes its file must hold. pszName labels the failure
// trace and also names the file, so it has to be unique and usable as a file name.
struct TExportCase
{
  const char* pszName;
  TRow aColumns;
  std::vector<TRow> aRows;
  std::string strFile;
};

// Column names do not appear in the expected texts, since rows alone are exported; that is why the
// case without rows expects an empty file. In the case with quotes at both ends, the cell "q"" has
// its quotes doubled to ""q"""" and is then wrapped, giving three quotes, q and five quotes.
const TExportCase EXPORT_CASES[] = {
  {"quotes-and-commas",
   {"A", "B"},
   {{"a", "b"}, {"x\"y", "z,w"}, {"", "c"}},
   "\"a\",\"b\"\n\"x\"\"y\",\"z,w\"\n\"\",\"c\"\n"},
  {"line-break-in-cell", {"A", "B"}, {{"one\ntwo", "3"}}, "\"one\ntwo\",\"3\"\n"},
  {"utf8-without-bom", {"Name"}, {{"caf\xC3\xA9"}}, "\"\x63\x61\x66\xC3\xA9\"\n"},
  {"quotes-at-both-ends-and-in-a-row", {"A", "B"}, {{"\"q\"\"", "end\""}}, "\"\"\"q\"\"\"\"\",\"end\"\"\"\n"},
  {"no-rows", {"A", "B"}, {}, ""},
  {"three-columns", {"1", "2", "3"}, {{"p", "q", "r"}}, "\"p\",\"q\",\"r\"\n"},
};

// Checks the bytes and the meaning separately: the first comparison pins the format, the second
// shows that a reader gets back the very cells that went in.
TEST_F(ListCtrlTest, ExportWritesEveryRowQuotedAndReadsBackThroughACsvReader)
{
  for (const TExportCase& tCase : EXPORT_CASES)
  {
    SCOPED_TRACE(tCase.pszName);
    CSavableListCtrl* pList = MakeList(tCase.aColumns, tCase.aRows);
    const std::string strPath = PathIn(std::string(tCase.pszName) + ".csv");
    EXPECT_TRUE(pList->SaveToFile(VCM::CString(wxString::FromUTF8(strPath))));
    const std::string strFile = TEST::CTempDir::ReadAll(strPath);
    EXPECT_EQ(strFile, tCase.strFile);
    EXPECT_EQ(ReadCsv(strFile), tCase.aRows);
    // Without this the lists of all cases would pile up on the one host window.
    pList->Destroy();
  }
  // Warnings gather in the fixture's recorder, so one check after the loop covers every case.
  EXPECT_TRUE(m_pMessages->Warnings().empty());
}

// Without columns there is nothing to quote: one empty line per row.
TEST_F(ListCtrlTest, RowsWithoutColumnsExportEmptyLines)
{
  // The toolkit takes rows only while a column exists.
  CSavableListCtrl* pList = MakeList({"A"}, {{"first"}, {"second"}});
  // Removing the last column leaves the rows in place, which the two assertions confirm before the
  // export relies on it.
  pList->DeleteColumn(0);
  ASSERT_EQ(pList->GetItemCount(), 2);
  ASSERT_EQ(pList->GetColumnCount(), 0);
  const std::string strPath = PathIn("no-columns.csv");
  EXPECT_TRUE(pList->SaveToFile(VCM::CString(wxString::FromUTF8(strPath))));
  EXPECT_EQ(TEST::CTempDir::ReadAll(strPath), "\n\n");
}

TEST_F(ListCtrlTest, ExportOrderIsTheListsCurrentOrder)
{
  CSavableListCtrl* pList = MakeList({"A"}, {{"1"}, {"2"}, {"3"}});
  // The rows go from 1, 2, 3 to 2, 3 and then, with the insertion at the end, to 2, 3, 0. The
  // export must follow the positions in the list and not the order in which the rows were added.
  pList->DeleteItem(0);
  pList->InsertItem(2, "0");
  VCM::CString strLine;
  EXPECT_TRUE(pList->GetLineTxt(2, strLine));
  EXPECT_EQ(strLine, VCM::CString(L"\"0\""));
  const std::string strPath = PathIn("order.csv");
  EXPECT_TRUE(pList->SaveToFile(VCM::CString(wxString::FromUTF8(strPath))));
  EXPECT_EQ(TEST::CTempDir::ReadAll(strPath), "\"2\"\n\"3\"\n\"0\"\n");
}

// A virtual list whose texts come from its callback, counting the calls.
class CVirtualList : public CSavableListCtrl
{
public:
  // A virtual list stores no cells: SetItemCount() tells the toolkit how many rows exist, and
  // their texts come from OnGetItemText() on demand.
  CVirtualList(wxWindow* pParent, long nRows)
    : CSavableListCtrl(pParent, wxID_ANY, wxPoint(0, 0), wxSize(460, 300), wxLC_REPORT | wxLC_VIRTUAL,
                       wxDefaultValidator, VCM::CString(L"virtual"), 0)
  {
    AppendColumn(L"A");
    AppendColumn(L"B");
    AppendColumn(L"C");
    SetItemCount(nRows);
  }
  // Mutable because OnGetItemText() is const and still has to count.
  mutable int m_nTextCalls = 0;

protected:
  wxString OnGetItemText(long nItem, long nColumn) const override
  {
    ++m_nTextCalls;
    // The middle column carries quotes, so the test also sees that callback texts are escaped like
    // stored ones.
    return nColumn == 1 ? wxString::Format(L"say \"%ld\"", nItem) : wxString::Format(L"r%ldc%ld", nItem, nColumn);
  }
};

// The toolkit would build a whole row from the callbacks for every cell
// asked: each cell's text is asked once, and a row beyond the list gives
// only separators.
TEST_F(ListCtrlTest, AVirtualListExportsItsCallbackTextsAskingEachCellOnce)
{
  CVirtualList* pList = new CVirtualList(m_pHost, 2);
  const std::string strPath = PathIn("virtual.csv");
  EXPECT_TRUE(pList->SaveToFile(VCM::CString(wxString::FromUTF8(strPath))));
  EXPECT_EQ(TEST::CTempDir::ReadAll(strPath), "\"r0c0\",\"say \"\"0\"\"\",\"r0c2\"\n\"r1c0\",\"say \"\"1\"\"\",\"r1c2\"\n");
  // Two rows of three columns make six calls. The count stays at six after row 2 is asked for
  // below, because that row lies past the end and its callback must not run.
  EXPECT_EQ(pList->m_nTextCalls, 6);
  VCM::CString strLine;
  EXPECT_TRUE(pList->GetLineTxt(2, strLine));
  EXPECT_EQ(strLine, VCM::CString(L",,"));
  EXPECT_EQ(pList->m_nTextCalls, 6);
  EXPECT_TRUE(m_pMessages->Warnings().empty());
}

TEST_F(ListCtrlTest, AFileThatCannotBeOpenedWarnsOnceAndWritesNothing)
{
  CSavableListCtrl* pList = MakeList({"A"}, {{"a"}});
  // The directory "missing" is not created, so opening the file fails before anything can be
  // written.
  const std::string strPath = PathIn("missing/out.csv");
  EXPECT_FALSE(pList->SaveToFile(VCM::CString(wxString::FromUTF8(strPath))));
  EXPECT_EQ(m_pMessages->Warnings(), TRow{"Failed to open file '" + strPath + "' for writing.\n"});
  EXPECT_FALSE(TEST::PathExists(strPath));
}

// A file size limit makes the system refuse the write part-way, as a full
// disk would: the partial file must not stay behind looking complete.
TEST_F(ListCtrlTest, AWriteFailingPartWayWarnsAndRemovesThePartialFile)
{
  // Every row holds more than 40 bytes, so the 5000 rows come to over 200,000 bytes, far beyond
  // the 4096 allowed below. The failure therefore strikes after some data has reached the file,
  // even with buffered writes.
  std::vector<TRow> aRows;
  for (int i = 0; i < 5000; ++i)
    aRows.push_back({"row " + std::to_string(i), std::string(40, 'x')});
  CSavableListCtrl* pList = MakeList({"A", "B"}, aRows);
  const std::string strPath = PathIn("limited.csv");

  struct rlimit tOld;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &tOld), 0);
  struct rlimit tLimit = tOld;
  // Lowering the soft limit alone lets the process raise it again afterwards; a lowered hard limit
  // could not be restored without privileges.
  tLimit.rlim_cur = 4096;
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with EFBIG, which is the error the warning must report.
  void (*pfnOld)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tLimit), 0);
  // The result is kept and checked once the limit and the signal handler are back, because both
  // apply to the whole process and the limit would also hit test output going to a file.
  const bool bSaved = pList->SaveToFile(VCM::CString(wxString::FromUTF8(strPath)));
  ::setrlimit(RLIMIT_FSIZE, &tOld);
  std::signal(SIGXFSZ, pfnOld);

  EXPECT_FALSE(bSaved);
  EXPECT_EQ(m_pMessages->Warnings(),
            TRow{"Failed to write file '" + strPath + "': " + std::strerror(EFBIG) + "\n"});
  EXPECT_FALSE(TEST::PathExists(strPath));
}

// A device that fails every write is reported, and never removed.
TEST_F(ListCtrlTest, AFailingDeviceIsReportedAndLeftInPlace)
{
  CSavableListCtrl* pList = MakeList({"A"}, {{"a"}});
  // The device opens normally and refuses each write with ENOSPC, so this reaches the write error
  // and not the open error. Removing the path after a failure is right for a regular file but not
  // for a device.
  EXPECT_FALSE(pList->SaveToFile(VCM::CString(L"/dev/full")));
  EXPECT_EQ(m_pMessages->Warnings(), TRow{std::string("Failed to write file '/dev/full': ") + std::strerror(ENOSPC) + "\n"});
  EXPECT_TRUE(TEST::PathExists("/dev/full"));
}

TEST_F(ListCtrlTest, CancellingTheSaveDialogWritesAndShowsNothing)
{
  CSavableListCtrl* pList = MakeList({"A"}, {{"a"}});
  wxString strTitle, strWildcard, strDir, strFile;
  long nStyle = 0;
  wxWindow* pParent = nullptr;
  // The answer is queued first because SaveToFile() does not return until its dialog is closed.
  // The lambda copies what it needs while the dialog is open, as the dialog may be gone by the
  // time the checks run.
  m_pDriver->Answer(wxID_CANCEL, [&](wxDialog& tDialog) {
    wxFileDialog* pDialog = dynamic_cast<wxFileDialog*>(&tDialog);
    // A failed assertion here leaves the lambda and not the test, so the checks below still run,
    // on the initial values.
    ASSERT_NE(pDialog, nullptr);
    strTitle = pDialog->GetMessage();
    strWildcard = pDialog->GetWildcard();
    strDir = pDialog->GetDirectory();
    strFile = pDialog->GetFilename();
    nStyle = pDialog->GetWindowStyle();
    pParent = pDialog->GetParent();
  });
  EXPECT_FALSE(pList->SaveToFile());
  EXPECT_EQ(strTitle, "Save As");
  EXPECT_EQ(strWildcard, "*.*");
  EXPECT_EQ(strFile, "");
  EXPECT_EQ(nStyle & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  // The toolkit puts its file dialog on the list's top-level window.
  EXPECT_EQ(pParent, m_pHost);
  EXPECT_TRUE(m_pMessages->Warnings().empty());
  wxArrayString aFiles;
  // Searches the whole HOME of the test, so an export written under some other name ending in .csv
  // is noticed too.
  EXPECT_EQ(wxDir::GetAllFiles(wxString::FromUTF8(HomePath()), &aFiles, "*.csv"), 0u);
}

TEST_F(ListCtrlTest, FlagTwoCreatesTheListHidden)
{
  EXPECT_FALSE(MakeList({"A"}, {}, 2)->IsShown());
  EXPECT_TRUE(MakeList({"A"}, {}, 0)->IsShown());
}

// ---- Sorting ------------------------------------------------------------------------------------

// Rows carry their index as item data; the comparison reads the cell of
// the sort column from the table and turns round for descending.
class CTableList : public VWX::CListCtrl
{
public:
  CTableList(wxWindow* pParent, bool bSortable, const std::vector<TRow>& aRows)
    : VWX::CListCtrl(pParent, wxID_ANY, wxPoint(0, 0), wxSize(300, 200), wxLC_REPORT, bSortable), m_aRows(aRows)
  {
    AppendColumn("Name");
    AppendColumn("Size");
    for (size_t i = 0; i < aRows.size(); ++i)
    {
      const long nItem = InsertItem(static_cast<long>(i), aRows[i][0]);
      SetItem(nItem, 1, aRows[i][1]);
      // The index is stored as item data because row positions change with every sort, while the
      // data moves with its row and keeps pointing at the right entry of m_aRows.
      SetItemData(nItem, static_cast<long>(i));
    }
  }

  // The arguments are item data, not row positions. Column -1 stands for no sorting and makes all
  // rows equal. Cells compare as text, so "10" would come before "9"; the sizes used here have one
  // digit.
  int Sort(wxIntPtr nFirst, wxIntPtr nSecond) override
  {
    if (m_cSortCol < 0)
      return 0;
    const int nOrder = m_aRows[nFirst][m_cSortCol].compare(m_aRows[nSecond][m_cSortCol]);
    return m_bSortDescending ? -nOrder : nOrder;
  }

  // Sends the event a real heading click causes. ProcessEvent() handles it before returning, so
  // the new order can be read at once.
  void ClickHeading(int nCol)
  {
    wxListEvent tEvent(wxEVT_LIST_COL_CLICK, GetId());
    tEvent.SetEventObject(this);
    tEvent.m_col = nCol;
    GetEventHandler()->ProcessEvent(tEvent);
  }

  // Joins the first cells from top to bottom; with one-letter names the whole order fits in a
  // string such as "bca".
  std::string Order() const
  {
    std::string strOrder;
    for (int i = 0; i < GetItemCount(); ++i)
      strOrder += GetItemText(i, 0).ToStdString();
    return strOrder;
  }

  int SortCol() const { return m_cSortCol; }
  bool Descending() const { return m_bSortDescending; }

private:
  std::vector<TRow> m_aRows;
};

// The two columns sort differently: by name the rows read a, b, c, by size b, a, c. The starting
// order b, c, a matches neither, so a sort that did nothing would be noticed.
const std::vector<TRow> SORT_ROWS = {{"b", "1"}, {"c", "3"}, {"a", "2"}};

TEST_F(ListCtrlTest, HeadingClicksSortAscendingThenDescendingAndANewColumnAscending)
{
  CTableList* pList = new CTableList(m_pHost, true, SORT_ROWS);
  struct TStep
  {
    int nCol;
    const char* pszOrder;
    bool bDescending;
  };
  // A second click on the same column turns the order round, and a change of column starts
  // ascending again. The last step returns to column 0, which was left descending, to show that no
  // direction is remembered per column.
  const TStep STEPS[] = {{0, "abc", false}, {0, "cba", true}, {1, "bac", false}, {1, "cab", true}, {0, "abc", false}};
  for (const TStep& tStep : STEPS)
  {
    pList->ClickHeading(tStep.nCol);
    EXPECT_EQ(pList->Order(), tStep.pszOrder);
    EXPECT_EQ(pList->SortCol(), tStep.nCol);
    EXPECT_EQ(pList->Descending(), tStep.bDescending);
  }
  // No idle pass has run since the clicks, so the busy cursor shown for sorting is still on.
  EXPECT_TRUE(wxIsBusy());
}

TEST_F(ListCtrlTest, WithSortingOffAClickChangesNothingButSortByColStillSorts)
{
  CTableList* pList = new CTableList(m_pHost, false, SORT_ROWS);
  pList->ClickHeading(0);
  // This is the order of insertion, and -1 is the column of a list not yet sorted.
  EXPECT_EQ(pList->Order(), "bca");
  EXPECT_EQ(pList->SortCol(), -1);
  EXPECT_FALSE(pList->Descending());
  EXPECT_FALSE(wxIsBusy());

  pList->SortByCol(1);
  EXPECT_EQ(pList->Order(), "bac");
  EXPECT_EQ(pList->SortCol(), 1);
  EXPECT_TRUE(wxIsBusy());
  // The application's idle pass outside a wait ends the cursor.
  VWX::CApplication::GetInstance()->EnableWindowsAfterYield(true);
  EXPECT_FALSE(wxIsBusy());
}

// ---- Pictures and colours -----------------------------------------------------------------------

class DarkListCtrlTest : public ListCtrlTest
{
protected:
  // Set in the constructor because the test framework runs it before SetUp(), so the theme is
  // chosen before the fixture starts its work.
  DarkListCtrlTest() { m_nTheme = 2; }
};

TEST_F(DarkListCtrlTest, TheListSharesTheFramesPicturesAndTakesTheThemeOnce)
{
  VWX::CFrameBase* pFrame = VWX::GetMainFrameBase();
  wxImageList* pImages = pFrame->GetImageList();
  ASSERT_NE(pImages, nullptr);
  const int nImages = pImages->GetImageCount();
  ASSERT_GT(nImages, 0);

  CSavableListCtrl* pList = MakeList({"Name", "State"}, {{"alpha", "new"}, {"beta", "old"}});
  pList->SetItemImage(0, 1);
  EXPECT_EQ(pList->GetImageList(wxIMAGE_LIST_SMALL), pImages);
  EXPECT_EQ(pList->GetBackgroundColour(), wxColour(45, 45, 48));
  EXPECT_EQ(pList->GetTextColour(), wxColour(241, 241, 241));
  Settle();
  TEST::SaveScreenshot(m_pHost, TEST::ScreenshotDir() + "/list-dark.png");

  // A later theme change is not followed.
  VRO::COptionsConfig().SetGUITheme(0);
  wxSysColourChangedEvent tChanged;
  pList->GetEventHandler()->ProcessEvent(tChanged);
  EXPECT_EQ(pList->GetBackgroundColour(), wxColour(45, 45, 48));

  // The images outlive the list: it never owned them.
  pList->Destroy();
  Settle();
  EXPECT_EQ(pFrame->GetImageList(), pImages);
  EXPECT_EQ(pImages->GetImageCount(), nImages);
  EXPECT_TRUE(pImages->GetBitmap(0).IsOk());
}

} // namespace
} // namespace KOLVEX
