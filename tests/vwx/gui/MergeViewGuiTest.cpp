// The merge view on a shown frame: what the result pane holds and how its
// lines are marked, taking sides for a chunk or a whole file, typing, any
// sequence of edits keeping the chunks over the lines they show, the bytes
// a save writes, and a model shown a second time.

#include "ControlsFixture.h"
#include "MergeViewFixture.h"
#include "ToolkitDialogAnswers.h"
#include "VROMIMEAppConfig.h"
#include "VWMMergeCtrl.h"
#include "VWMMergeData.h"
#include "VWMMergeTextCtrl.h"
#include "VWXDiffHeaderCtrl.h"
#include "VWXDiffSummaryCtrl.h"
#include "VWXMIMEAppsPropSheetMergeFontsPg.h"
#include "VWXMergeOptions.h"
#include "WaitFor.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/splitter.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace KOLVEX {
namespace {

using TEST::CMergeFiles;
using TEST::CMergeLook;
using VWM::CMergeCtrl;

// Each constant is the bit of one marker number, so 1 << 5 = 32 stands for marker 5. The tests
// compare them with the whole mask of a line, so an equal value also rules out any other marker; a
// line typed into a chunk from file 1 has 1 | 4 = 5.
const int BASE_MARK = 1 << 1;
const int FILE1_MARK = 1 << 2;
const int FILE2_MARK = 1 << 3;
const int CONFLICT_MARK = 1 << 5;
const int TYPED_MARK = 1 << 0;

// Holds one merge control per test and gives it a new model with each Show. The control is made on
// the first call and kept, so a test that shows several cases in a loop also checks that nothing
// of the previous case stays behind.
class MergeViewTest : public TEST::CControlsFixture
{
protected:
  // The base class runs first because m_pHost is used here. The text/plain type is registered for
  // the tests that store line numbers, colours or fonts under the same type and subtype.
  void SetUp() override
  {
    TEST::CControlsFixture::SetUp();
    VRO::TMIMEAppFilter filter;
    filter.strType = L"text";
    filter.strSubType = L"plain";
    VRO::CMIMEAppConfig().AddMIMEFilter(filter);
    m_pHost->SetClientSize(900, 600);
    // A frame may take its new size only after the window system has answered, and Show copies the
    // host's client size into the control, so the wait comes before any test body.
    TEST::WaitFor([&] { return m_pHost->GetClientSize() == wxSize(900, 600); });
  }
  void TearDown() override
  {
    // The control works on the model through a plain pointer, so it goes before the base class
    // clears up and before the model and files held by this fixture are destroyed. It is null when
    // a test has not called Show.
    if (m_pCtrl != nullptr)
      m_pCtrl->Destroy();
    TEST::CControlsFixture::TearDown();
  }

  // Writes the three versions to files, builds a model from them and puts it into the control. The
  // returned reference stays good over later calls in the same test, since the same control comes
  // back with other content.
  CMergeCtrl& Show(const std::string& strBase, const std::string& strFile1, const std::string& strFile2,
                   const VDB::TMIMERecord& type = CMergeFiles::Type())
  {
    m_pFiles.reset(new CMergeFiles(strBase, strFile1, strFile2));
    m_pModel.reset(new VWM::CMergeData);
    m_pFiles->Init(*m_pModel);
    // The size is set at creation alone; a later call leaves the control at the size a test may
    // have given it.
    if (m_pCtrl == nullptr)
    {
      m_pCtrl = new CMergeCtrl(m_pHost, nullptr);
      m_pCtrl->SetSize(m_pHost->GetClientSize());
    }
    m_pCtrl->Populate(m_pModel.get(), VCM::CString(m_pFiles->ResultPath()), type, CMergeFiles::Headers());
    m_pCtrl->Show();
    return *m_pCtrl;
  }

  std::unique_ptr<CMergeFiles> m_pFiles;
  std::unique_ptr<VWM::CMergeData> m_pModel;
  // Owned by its wxWidgets parent, hence no smart pointer; TearDown destroys it explicitly.
  CMergeCtrl* m_pCtrl = nullptr;
};

TEST_F(MergeViewTest, FillsTheResultAndMarksEachLineByItsChunk)
{
  CMergeCtrl& ctrl = Show("a\nb\nc\nd\ne\n", "a\nB\nc\nd\ne\n", "a\nb\nc\nD\ne\n");
  EXPECT_EQ(CMergeLook::Text(ctrl), "a\nB\nc\nD\ne\n");
  EXPECT_EQ(CMergeLook::Markers(ctrl, 1), FILE1_MARK);
  EXPECT_EQ(CMergeLook::Markers(ctrl, 3), FILE2_MARK);
  for (int nLine : {0, 2, 4})
    EXPECT_EQ(CMergeLook::Markers(ctrl, nLine), 0) << "line " << nLine;
  EXPECT_FALSE(m_pModel->HasConflict());
  EXPECT_EQ(CMergeLook::CheckChunks(ctrl), "");
}

// A merged text of some megabytes goes into the pane in pieces: every
// byte arrives, in order, across the joins, a line longer than a piece
// among them; with CRLF line ends as well, whose ends are written apart
// from the lines.
TEST_F(MergeViewTest, ALargeMergedTextArrivesWhole)
{
  for (const char* pszEnd : {"\n", "\r\n"})
  {
    SCOPED_TRACE(std::string(pszEnd).size() == 1 ? "LF" : "CRLF");
    std::string strBase;
    std::string strFile1;
    std::string strFile2;
    for (int i = 0; i < 60000; ++i)
    {
      const std::string strLine = "line " + std::to_string(i) + " of the text that is merged";
      strBase += strLine + pszEnd;
      // The two rules change different lines except where they meet, first at i = 97 * 67 + 5 = 89
      // * 73 + 7 = 6504. There both files differ from the base and from each other, so the large
      // text holds conflicts as well as one-sided changes.
      strFile1 += (i % 97 == 5 ? "mine " + strLine : strLine) + pszEnd;
      strFile2 += (i % 89 == 7 ? "theirs " + strLine : strLine) + pszEnd;
      if (i == 30000)
      {
        // One line of 1,500,000 equal letters, which file 2 lengthens by an "x" in front, so the
        // merge has to take this long line from file 2. As 30000 % 89 is 7, the line just before
        // it is changed by file 2 too.
        const std::string strLong(1500000, static_cast<char>('a' + i % 26));
        strBase += strLong + pszEnd;
        strFile1 += strLong + pszEnd;
        strFile2 += "x" + strLong + pszEnd;
      }
    }
    CMergeCtrl& ctrl = Show(strBase, strFile1, strFile2);
    std::string strExpected;
    m_pModel->BuildResultText(strExpected);
    // Guards the test's own premise: some 60000 lines of almost 40 bytes plus the long one come to
    // more than 3.7 million bytes. A shorter text might not need several pieces.
    ASSERT_GT(strExpected.size(), 3000000u);
    const std::string strShown = CMergeLook::Text(ctrl);
    EXPECT_EQ(strShown.size(), strExpected.size());
    // Compared as a bool, because EXPECT_EQ would print both texts, megabytes each, on a failure.
    // The size check before it already tells whether bytes were lost or added.
    EXPECT_TRUE(strShown == strExpected);
    EXPECT_EQ(CMergeLook::CheckChunks(ctrl), "");
  }
}

// Each case: the versions, the side pane line whose chunk is selected
// (file 1's, or file 2's when file 1's is -1; both -1: nothing selected),
// the commands in order, and the result.
struct TSideCase
{
  const char* pszName;
  const char* pszBase;
  const char* pszFile1;
  const char* pszFile2;
  int nFile1Line;
  int nFile2Line;
  std::vector<int> aCommands;
  const char* pszResult;
};

TEST_F(MergeViewTest, TakesASideForTheSelectedChunk)
{
  // In the second case the selected chunk starts as a conflict of four lines against two. File 2
  // first makes it "p", "q", then file 1 replaces those two lines with "1" to "4", so the lines
  // below move down by two and "Y2" must still be found under its own chunk. The first and last
  // cases send no effective command: the conflicts stay blank, five lines for max(3, 5) and one
  // line for max(1, 1).
  const TSideCase CASES[] = {
    {"a conflict shows as many blank lines as its longer side",
     "a\nX\nz\n",
     "a\n1\n2\n3\nz\n",
     "a\np\nq\nr\ns\nt\nz\n",
     -1,
     -1,
     {},
     "a\n\n\n\n\n\nz\n"},
    {"file 1 for a chunk showing two lines with four",
     "a\nX\nm\nY\nz\n",
     "a\n1\n2\n3\n4\nm\nY\nz\n",
     "a\np\nq\nm\nY2\nz\n",
     1,
     -1,
     {CMergeCtrl::ID_SELECT_FILE2, CMergeCtrl::ID_SELECT_FILE1},
     "a\n1\n2\n3\n4\nm\nY2\nz\n"},
    {"file 1 then an empty file 2",
     "a\nX\nz\n",
     "a\n1\n2\nz\n",
     "a\nz\n",
     1,
     -1,
     {CMergeCtrl::ID_SELECT_FILE12},
     "a\n1\n2\nz\n"},
    {"an empty file 2 then file 1",
     "a\nX\nz\n",
     "a\n1\n2\nz\n",
     "a\nz\n",
     1,
     -1,
     {CMergeCtrl::ID_SELECT_FILE21},
     "a\n1\n2\nz\n"},
    {"the base for an empty chunk at the top",
     "h\na\nb\n",
     "h\na\nb\n",
     "a\nb\n",
     0,
     -1,
     {CMergeCtrl::ID_SELECT_BASE},
     "h\na\nb\n"},
    {"an empty side at the top leaves no blank line",
     "X\na\n",
     "a\n",
     "Y\na\n",
     -1,
     0,
     {CMergeCtrl::ID_SELECT_FILE1},
     "a\n"},
    {"an empty side at the end leaves no blank line",
     "a\nX\n",
     "a\n",
     "a\nY\n",
     -1,
     1,
     {CMergeCtrl::ID_SELECT_FILE1},
     "a\n"},
    {"file 2 then file 1",
     "a\nX\nz\n",
     "a\n1\nz\n",
     "a\n2\nz\n",
     1,
     -1,
     {CMergeCtrl::ID_SELECT_FILE21},
     "a\n2\n1\nz\n"},
    {"no row selected changes nothing",
     "a\nX\nz\n",
     "a\n1\nz\n",
     "a\n2\nz\n",
     -1,
     -1,
     {CMergeCtrl::ID_SELECT_FILE1},
     "a\n\nz\n"},
  };
  for (const TSideCase& tCase : CASES)
  {
    SCOPED_TRACE(tCase.pszName);
    CMergeCtrl& ctrl = Show(tCase.pszBase, tCase.pszFile1, tCase.pszFile2);
    // The control is the one from the case before, so the selection is set for each case, also for
    // -1 and -1. The last case depends on it: its command must find no row, although the case
    // before it had selected one.
    CMergeLook::SelectRowOf(ctrl, tCase.nFile1Line, tCase.nFile2Line);
    for (int nCommand : tCase.aCommands)
      CMergeLook::Command(ctrl, nCommand);
    EXPECT_EQ(CMergeLook::Text(ctrl), tCase.pszResult);
    EXPECT_EQ(CMergeLook::CheckChunks(ctrl), "");
  }
}

TEST_F(MergeViewTest, AConflictIsMarkedOnEveryBlankLineAndTakesTheFileMarkOnceResolved)
{
  CMergeCtrl& ctrl = Show("a\nX\nz\n", "a\n1\n2\n3\nz\n", "a\np\nq\nr\ns\nt\nz\n");
  for (int nLine = 1; nLine <= 5; ++nLine)
    EXPECT_EQ(CMergeLook::Markers(ctrl, nLine), CONFLICT_MARK) << "line " << nLine;
  EXPECT_TRUE(m_pModel->HasConflict());
  CMergeLook::SelectRowOf(ctrl, 1, -1);
  CMergeLook::Command(ctrl, CMergeCtrl::ID_SELECT_FILE1);
  for (int nLine = 1; nLine <= 3; ++nLine)
    EXPECT_EQ(CMergeLook::Markers(ctrl, nLine), FILE1_MARK) << "line " << nLine;
  EXPECT_EQ(CMergeLook::Markers(ctrl, 4), 0);
  EXPECT_FALSE(m_pModel->HasConflict());
}

TEST_F(MergeViewTest, EnterInALineMarksBothLinesUntilASideIsTaken)
{
  CMergeCtrl& ctrl = Show("a\nb\nc\n", "a\nBBBB\nc\n", "a\nb\nc\n");
  VWM::CMergeTextCtrl* pPane = ctrl.GetResultCtrl();
  // Two bytes into "BBBB", so the new line splits it into "BB" and "BB" inside the chunk.
  pPane->GotoPos(pPane->PositionFromLine(1) + 2);
  pPane->NewLine();
  EXPECT_EQ(CMergeLook::Text(ctrl), "a\nBB\nBB\nc\n");
  for (int nLine : {1, 2})
  {
    EXPECT_EQ(CMergeLook::Markers(ctrl, nLine), TYPED_MARK | FILE1_MARK) << "line " << nLine;
    VCM::TMergeStatus tStatus = VCM::eMergeUnchanged;
    bool bModified = false;
    ASSERT_TRUE(m_pModel->GetMergeLineStatus(static_cast<unsigned int>(nLine), tStatus, bModified));
    EXPECT_TRUE(bModified) << "line " << nLine;
  }
  // Chunk 0 is "a", chunk 1 the changed line and chunk 2 "c". The split must grow chunk 1 from one
  // line to two; otherwise the chunk of "c" would start a line too early and taking a side would
  // replace the wrong lines.
  EXPECT_EQ(m_pModel->m_arrMergeChunks[1].nMergeCount, 2);
  EXPECT_EQ(CMergeLook::CheckChunks(ctrl), "");

  CMergeLook::SelectRowOf(ctrl, 1, -1);
  CMergeLook::Command(ctrl, CMergeCtrl::ID_SELECT_FILE1);
  EXPECT_EQ(CMergeLook::Text(ctrl), "a\nBBBB\nc\n");
  VWM::CMergeData::TRanges ranges;
  // Taking the side has replaced both typed lines with the one from file 1, so chunk 1 has no
  // typed ranges left in the model. The loop below checks the same for the markers in the pane.
  EXPECT_FALSE(m_pModel->GetModifiedLines(1, ranges));
  for (int nLine = 0; nLine < pPane->GetLineCount(); ++nLine)
    EXPECT_EQ(CMergeLook::Markers(ctrl, nLine) & TYPED_MARK, 0) << "line " << nLine;
}

TEST_F(MergeViewTest, AcceptFileTakesOneFileForEveryChangedChunk)
{
  // Three kinds of change in one merge: "B" from file 1 alone, "d1" against "d2" as a conflict,
  // and an "f" that file 2 adds at the end. Taking file 1 must keep the first, settle the second
  // and drop the third.
  CMergeCtrl& ctrl = Show("a\nb\nc\nd\ne\n", "a\nB\nc\nd1\ne\n", "a\nb\nc\nd2\ne\nf\n");
  ASSERT_TRUE(m_pModel->HasConflict());
  VWM::CMergeTextCtrl* pPane = ctrl.GetResultCtrl();
  pPane->GotoPos(pPane->PositionFromLine(1));
  pPane->AddText("typed ");
  wxCommandEvent click(wxEVT_BUTTON, CMergeCtrl::ID_ACCEPT_FILE1);
  // The event goes straight to the control's handler with the button's id and is handled before
  // the call returns, so the result can be checked at once.
  ctrl.GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(CMergeLook::Text(ctrl), "a\nB\nc\nd1\ne\n");
  EXPECT_FALSE(m_pModel->HasConflict());
  const VCM::CArray<VCM::TMergeChunk>& arrChunks = m_pModel->m_arrMergeChunks;
  // The chunk of "f" counts as well: file 1 has no lines there, yet its status must become
  // eMergeFile1 and not stay with file 2.
  for (int k = 0; k < arrChunks.GetCount(); ++k)
    EXPECT_TRUE(arrChunks[k].tStatus == VCM::eMergeUnchanged || arrChunks[k].tStatus == VCM::eMergeFile1)
      << "chunk " << k;
  for (int nLine = 0; nLine < pPane->GetLineCount(); ++nLine)
    EXPECT_EQ(CMergeLook::Markers(ctrl, nLine) & TYPED_MARK, 0) << "line " << nLine;
  EXPECT_EQ(CMergeLook::CheckChunks(ctrl), "");
}

TEST_F(MergeViewTest, HeadersShowBothBarsAndTheirAcceptButtons)
{
  CMergeCtrl& ctrl = Show("a\n", "b\n", "a\n");
  // The command toggles the headers, so it is sent only when they are hidden or not yet made. From
  // here on they are shown, and the second toggle below must hide them.
  if (ctrl.GetHeader(false) == nullptr || !ctrl.GetHeader(false)->IsShown())
    CMergeLook::Command(ctrl, CMergeCtrl::ID_VIEW_HEADERS);
  for (bool bRight : {false, true})
  {
    ASSERT_NE(ctrl.GetHeader(bRight), nullptr);
    EXPECT_TRUE(ctrl.GetHeader(bRight)->IsShown());
    ASSERT_NE(ctrl.GetAcceptButton(bRight), nullptr);
    EXPECT_TRUE(ctrl.GetAcceptButton(bRight)->IsShown());
    EXPECT_EQ(ctrl.GetAcceptButton(bRight)->GetLabel(), "Accept File");
  }
  CMergeLook::Command(ctrl, CMergeCtrl::ID_VIEW_HEADERS);
  EXPECT_FALSE(ctrl.GetHeader(false)->IsShown());
  EXPECT_FALSE(ctrl.GetAcceptButton(true)->IsShown());
}

// Small three-way fixtures: each version line by line from a base of a few
// lines, each line kept, changed, dropped or followed by a new one.
std::string Derive(const std::vector<std::string>& aBase, std::mt19937& tRandom, const char* pszTag)
{
  std::string strText;
  for (size_t i = 0; i < aBase.size(); ++i)
  {
    // One draw decides each line: 0 drops it, 1 replaces it, 2 keeps it and adds a line after it,
    // 3 to 7 keep it as it is. With the tag "one", the draws 2, 0, 1 turn three base lines into
    // "line0", "one+0" and "one2". If each draw is 0 the version is empty, which is a valid input
    // here.
    const unsigned nChoice = tRandom() % 8;
    if (nChoice == 0)
      continue;
    strText += nChoice == 1 ? std::string(pszTag) + std::to_string(i) + "\n" : aBase[i] + "\n";
    if (nChoice == 2)
      strText += std::string(pszTag) + "+" + std::to_string(i) + "\n";
  }
  return strText;
}

// A changed chunk that shows lines, and where its text lies; false when
// there is none.
bool PickChunk(CMergeCtrl& ctrl, std::mt19937& tRandom, int& nFrom, int& nTo)
{
  const VCM::CArray<VCM::TMergeChunk>& arrChunks = ctrl.GetMergeData()->m_arrMergeChunks;
  std::vector<int> aChanged;
  // Chunks without lines are passed over: for a count of 0, the last line computed below would be
  // the one before the chunk.
  for (int k = 0; k < arrChunks.GetCount(); ++k)
    if (arrChunks[k].tStatus != VCM::eMergeUnchanged && arrChunks[k].nMergeCount > 0)
      aChanged.push_back(k);
  if (aChanged.empty())
    return false;
  const VCM::TMergeChunk& chunk = arrChunks[aChanged[tRandom() % aChanged.size()]];
  VWM::CMergeTextCtrl* pPane = ctrl.GetResultCtrl();
  nFrom = pPane->PositionFromLine(chunk.nMergeStart);
  // The end lies before the line break of the chunk's last line. An edit between nFrom and nTo can
  // therefore not remove the break that separates the chunk from the next one. For a chunk that
  // shows one blank line, nFrom equals nTo.
  nTo = pPane->GetLineEndPosition(chunk.nMergeStart + chunk.nMergeCount - 1);
  return true;
}

// Makes one random step: undo, redo, a side for a random row, or an edit of the text; kinds 5 and
// 6 both replace, so that edit comes up twice as often. Text edits stay within changed chunks,
// because the caller ends by taking file 1 for the changed chunks and expects no trace of the
// edits. If there is no such chunk, the step does nothing.
void RandomEdit(CMergeCtrl& ctrl, std::mt19937& tRandom)
{
  static const char* const TEXTS[] = {"x", "\n", "ab\ncd", "\n\n", "p\nq\nr\n"};
  VWM::CMergeTextCtrl* pPane = ctrl.GetResultCtrl();
  int nFrom = 0;
  int nTo = 0;
  const unsigned nKind = tRandom() % 7;
  if (nKind == 0)
    pPane->Undo();
  else if (nKind == 1)
    pPane->Redo();
  else if (nKind == 2)
  {
    const unsigned int nRows = ctrl.GetNumberOfLines();
    VCM::CArray<unsigned int> arrRows;
    // With no rows the selection is left empty, which also avoids a modulo by zero.
    if (nRows > 0)
      arrRows.Add(tRandom() % nRows);
    ctrl.SetSelection(arrRows);
    // Adds 0 to 4 to the first id, so the commands for the sides have to keep five consecutive ids
    // beginning with ID_SELECT_BASE.
    CMergeLook::Command(ctrl, CMergeCtrl::ID_SELECT_BASE + static_cast<int>(tRandom() % 5));
  }
  else if (PickChunk(ctrl, tRandom, nFrom, nTo))
  {
    // The + 1 makes both ends possible and keeps the modulo from being zero in a blank line. For
    // nFrom = 10 and nTo = 14 the start is 10 to 14; from a start of 12 the end is 12 to 14. Equal
    // values give an empty range, so a deletion may remove nothing. Positions are bytes, and as
    // all texts here are ASCII no character is cut.
    const int nStart = nFrom + static_cast<int>(tRandom() % static_cast<unsigned>(nTo - nFrom + 1));
    const int nEnd = nStart + static_cast<int>(tRandom() % static_cast<unsigned>(nTo - nStart + 1));
    const char* pszText = TEXTS[tRandom() % (sizeof(TEXTS) / sizeof(TEXTS[0]))];
    if (nKind == 3)
      pPane->InsertText(nStart, pszText);
    else if (nKind == 4)
      pPane->DeleteRange(nStart, nEnd - nStart);
    else
    {
      pPane->SetSelection(nStart, nEnd);
      pPane->ReplaceSelection(pszText);
    }
  }
}

TEST_F(MergeViewTest, AnyEditKeepsTheChunksOverTheirLines)
{
  // A fixed seed, with plain modulo instead of the library's distributions: the standard fixes the
  // numbers of mt19937 but not those of the distributions. An added or removed draw changes every
  // case after it.
  std::mt19937 tRandom(20261229);
  for (int nCase = 0; nCase < 500; ++nCase)
  {
    std::vector<std::string> aBase;
    // Two to seven lines, few enough that changes of both files often touch and run into
    // conflicts.
    const unsigned nLines = 2 + tRandom() % 6;
    for (unsigned i = 0; i < nLines; ++i)
      aBase.push_back("line" + std::to_string(i));
    std::string strBase;
    for (const std::string& strLine : aBase)
      strBase += strLine + "\n";
    const std::string strFile1 = Derive(aBase, tRandom, "one");
    const std::string strFile2 = Derive(aBase, tRandom, "two");
    SCOPED_TRACE("case " + std::to_string(nCase) + ": " + strBase + "|" + strFile1 + "|" + strFile2);
    CMergeCtrl& ctrl = Show(strBase, strFile1, strFile2);
    const int nEdits = 1 + static_cast<int>(tRandom() % 10);
    for (int nEdit = 0; nEdit < nEdits; ++nEdit)
    {
      RandomEdit(ctrl, tRandom);
      // Checked after each edit, not at the end, so that a failure names the edit that broke the
      // chunks. The trace above prints the case's three versions.
      const std::string strProblem = CMergeLook::CheckChunks(ctrl);
      ASSERT_EQ(strProblem, "") << "after edit " << nEdit << ", the text:\n" << CMergeLook::Text(ctrl);
    }
    ctrl.AcceptFile(false);
    const std::string strEdited = CMergeLook::Text(ctrl);
    // Shows the same three versions unedited. Show returns the same control, so ctrl now stands
    // for the new merge, and strEdited had to be copied before this. If an edit had moved a chunk
    // off its lines, taking file 1 would have left typed text behind or eaten a neighbouring line.
    Show(strBase, strFile1, strFile2);
    ctrl.AcceptFile(false);
    ASSERT_EQ(strEdited, CMergeLook::Text(ctrl));
  }
}

// Each case: the versions' bytes, the file type's flags, and the bytes
// saved once every chunk takes file 1.
struct TBytesCase
{
  const char* pszName;
  std::string strBase;
  std::string strFile1;
  std::string strFile2;
  const wchar_t* pszFlags;
  std::string strSaved;
};

// Writes the little-endian byte order mark FF FE and then each character with a zero byte after
// it, so "b" becomes 62 00. This holds for ASCII input, where the high byte is zero.
std::string Utf16(const std::string& strAscii)
{
  std::string strBytes("\xFF\xFE", 2);
  for (char c : strAscii)
  {
    strBytes += c;
    strBytes += '\0';
  }
  return strBytes;
}

TEST_F(MergeViewTest, SavesTheResultInTheEncodingAndLineEndsChosen)
{
  // The text comes from file 1 in each case, the encoding and line ends not necessarily. In the
  // fourth case file 1 equals the base, so the text is "a", "b", while the UTF-16 and CR LF come
  // from file 2. In the last case the type sets UTF-8, yet the CR LF of file 1 stays.
  const TBytesCase CASES[] = {
    {"line feeds", "a\nb\n", "a\nB\n", "a\nb\n", L"", "a\nB\n"},
    {"no final break", "a\nb", "a\nB", "a\nb", L"", "a\nB"},
    {"UTF-16 with CR LF from file 1", "a\nb\n", Utf16("a\r\nB\r\n"), "a\nb\n", L"A", Utf16("a\r\nB\r\n")},
    {"file 2's kind where it differs from the base", "a\nb\n", "a\nb\n", Utf16("a\r\nB\r\n"), L"A",
     Utf16("a\r\nb\r\n")},
    {"UTF-8 with LF where file 2 is the base's kind", "a\nb\n", "a\nB\n", "a\nb\n", L"A", "a\nB\n"},
    {"the type's UTF-8", "a\nb\n", Utf16("a\r\nB\r\n"), "a\nb\n", L"u", "a\r\nB\r\n"},
  };
  for (const TBytesCase& tCase : CASES)
  {
    SCOPED_TRACE(tCase.pszName);
    CMergeCtrl& ctrl = Show(tCase.strBase, tCase.strFile1, tCase.strFile2, CMergeFiles::Type(tCase.pszFlags));
    // Settles every changed chunk on file 1, so the saved text is known and what remains to be
    // tested is how it is written.
    ctrl.AcceptFile(false);
    // Ctrl+S in the result pane, as its keys send it.
    CMergeLook::Command(*ctrl.GetResultCtrl(), VWX::CTextEditorCtrl::ID_HOST_SAVE);
    // Read back from the file as bytes, since a comparison of decoded text would miss a wrong byte
    // order mark or line end.
    EXPECT_EQ(m_pFiles->ResultBytes(), tCase.strSaved);
    EXPECT_TRUE(ctrl.IsSaved());
  }
}

TEST_F(MergeViewTest, AModelShownAgainIsShownAsItWasLeft)
{
  // A character beyond ASCII in the taken side: the kept text is bytes.
  CMergeCtrl& ctrl = Show("a\nX\nz\n", "a\n1\nz\n", "a\n2\xC3\xA9\nz\n");
  CMergeLook::SelectRowOf(ctrl, 1, -1);
  CMergeLook::Command(ctrl, CMergeCtrl::ID_SELECT_FILE2);
  // The result file on disk says something else: it is not read.
  m_pFiles->Write("result.txt", "not the result\n");
  ctrl.Reset();
  ctrl.Populate(m_pModel.get(), VCM::CString(m_pFiles->ResultPath()), CMergeFiles::Type(), CMergeFiles::Headers());
  EXPECT_EQ(CMergeLook::Text(ctrl), "a\n2\xC3\xA9\nz\n");
  EXPECT_EQ(CMergeLook::Markers(ctrl, 1), FILE2_MARK);
  EXPECT_EQ(CMergeLook::Markers(ctrl, 0), 0);
  // Showing the model must not write either: the file still holds what the test put there before
  // Reset.
  EXPECT_EQ(m_pFiles->ResultBytes(), "not the result\n");
  EXPECT_EQ(CMergeLook::CheckChunks(ctrl), "");
}

// The overview strip keeps its pixel rows between paints: a model shown
// in its place, of as many rows, must be drawn as its own.
TEST_F(MergeViewTest, TheOverviewStripShowsTheModelShownNow)
{
  // Takes the first strip among the children. The strips this test makes for comparison become
  // children of the same control, so they are destroyed again once painted.
  auto fnStrip = [](CMergeCtrl& ctrl) {
    VWX::CDiffSummaryCtrl* pStrip = nullptr;
    for (wxWindow* pChild : ctrl.GetChildren())
      if (pStrip == nullptr)
        pStrip = dynamic_cast<VWX::CDiffSummaryCtrl*>(pChild);
    return pStrip;
  };
  auto fnPaint = [](VWX::CDiffSummaryCtrl& strip) {
    wxBitmap tBitmap(10, 60, 24);
    {
      // The inner block ends the device context before the bitmap is converted, because wxWidgets
      // wants a bitmap released from its memory DC before it is used elsewhere.
      wxMemoryDC dc(tBitmap);
      strip.PaintStrip(dc, 10, 60);
    }
    return tBitmap.ConvertToImage();
  };
  auto fnSame = [](const wxImage& tOne, const wxImage& tOther) {
    // The sizes are compared first, so the byte comparison cannot run past the second image. It
    // covers three bytes per pixel, 10 * 60 * 3 = 1800 here.
    return tOne.GetSize() == tOther.GetSize() &&
           std::equal(tOne.GetData(), tOne.GetData() + tOne.GetWidth() * tOne.GetHeight() * 3, tOther.GetData());
  };
  CMergeCtrl& ctrl = Show("a\nb\nc\nd\ne\nf\n", "a\nB\nc\nd\ne\nf\n", "a\nb\nc\nd\ne\nf\n");
  VWX::CDiffSummaryCtrl* pStrip = fnStrip(ctrl);
  ASSERT_NE(pStrip, nullptr);
  const wxImage tFirst = fnPaint(*pStrip);
  Show("a\nb\nc\nd\ne\nf\n", "a\nb\nc\nd\nE\nf\n", "a\nb\nc\nd\ne\nf\n");
  // The same strip object must still be in place, or the second painting would say nothing about
  // pixel rows kept from the first model.
  ASSERT_EQ(fnStrip(ctrl), pStrip);
  const wxImage tSecond = fnPaint(*pStrip);
  // A new strip on the same control has no rows from an earlier model and so gives the expected
  // picture. It is hidden, since PaintStrip draws into the given DC without it being on screen.
  VWX::CDiffSummaryCtrl* pFresh = new VWX::CDiffSummaryCtrl(&ctrl, &ctrl);
  pFresh->Hide();
  const wxImage tFresh = fnPaint(*pFresh);
  pFresh->Destroy();
  EXPECT_FALSE(fnSame(tFirst, tSecond));
  EXPECT_TRUE(fnSame(tSecond, tFresh));
  // Nothing to show: the strip is its background only, as a new one.
  ctrl.Reset();
  EXPECT_EQ(ctrl.GetNumberOfLines(), 0u);
  VWX::CDiffSummaryCtrl* pEmpty = new VWX::CDiffSummaryCtrl(&ctrl, &ctrl);
  pEmpty->Hide();
  EXPECT_TRUE(fnSame(fnPaint(*pStrip), fnPaint(*pEmpty)));
  pEmpty->Destroy();
}

TEST_F(MergeViewTest, ResizingPutsBothSashesInTheMiddle)
{
  CMergeCtrl& ctrl = Show("a\n", "b\n", "a\n");
  // Both sashes are moved off the middle first, so that the final positions can only come from the
  // resizing.
  ctrl.GetSplitter(false)->SetSashPosition(150);
  ctrl.GetSplitter(true)->SetSashPosition(100);
  ctrl.SetSize(wxSize(800, 500));
  ctrl.SetSize(wxSize(700, 420));
  // Sent by hand so that the control's size handler has run, with the final size, before the
  // sashes are read, however late the platform delivers its own size events.
  wxSizeEvent event(ctrl.GetSize(), ctrl.GetId());
  ctrl.GetEventHandler()->ProcessEvent(event);
  const wxSize tClient = ctrl.GetClientSize();
  EXPECT_EQ(ctrl.GetSplitter(false)->GetSashPosition(), tClient.GetWidth() / 2);
  EXPECT_EQ(ctrl.GetSplitter(true)->GetSashPosition(), tClient.GetHeight() / 2);
}

TEST_F(MergeViewTest, TheFileTypesOwnMergeColoursCountOnlyWhenChosen)
{
  VRO::TMIMEAppFilter filter;
  filter.strType = L"text";
  filter.strSubType = L"plain";
  VRO::TMergeFonts fonts = VRO::CMIMEAppConfig::GetMergeDefaultFontsScheme();
  fonts.aColours[VRO::TMergeFonts::COLOUR_CONFLICT] = VRO::CColour(10, 20, 30);
  // Stored once, before either scheme is chosen. Scheme 1 must show the default conflict colour
  // although an own one is stored, and scheme 0 must then bring out the stored 10, 20, 30.
  ASSERT_TRUE(VRO::CMIMEAppConfig().SetMIMEMergeFonts(filter, fonts));
  struct
  {
    int nScheme;
    wxColour tConflict;
  } const CASES[] = {{1, wxColour(255, 170, 170)}, {0, wxColour(10, 20, 30)}};
  for (const auto& tCase : CASES)
  {
    SCOPED_TRACE(tCase.nScheme);
    ASSERT_TRUE(VRO::CMIMEAppConfig().SetMIMEMergeFontsScheme(filter, tCase.nScheme));
    CMergeCtrl& ctrl = Show("x\n", "y\n", "z\n");
    EXPECT_EQ(ctrl.GetMergeColour(VRO::TMergeFonts::COLOUR_CONFLICT), tCase.tConflict);
  }
}

TEST_F(MergeViewTest, LineNumbersAreKeptForTheFileType)
{
  VRO::TMIMEAppFilter filter;
  filter.strType = L"text";
  filter.strSubType = L"plain";
  CMergeCtrl& ctrl = Show("a\n", "b\n", "a\n");
  // Switched on and then off, so at least one of the two steps is a real change whatever state the
  // type started in.
  for (bool bShow : {true, false})
  {
    wxCommandEvent event(wxEVT_MENU, CMergeCtrl::ID_SHOW_LINE_NUMBERS);
    event.SetInt(bShow ? 1 : 0);
    ctrl.GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(VRO::CMIMEAppConfig().ShowMIMELineNo(filter), bShow);
    EXPECT_EQ(ctrl.GetResultCtrl()->GetMarginWidth(VWM::CMergeTextCtrl::NUMBER_MARGIN) > 0, bShow);
    // The marker margin shares the space: 12 pixels wide beside the line numbers, 16 when it
    // stands alone.
    EXPECT_EQ(ctrl.GetResultCtrl()->GetMarginWidth(VWM::CMergeTextCtrl::MARKER_MARGIN), bShow ? 12 : 16);
  }
}

TEST_F(MergeViewTest, ThePanesScrollTogether)
{
  std::string strBase;
  for (int i = 0; i < 300; ++i)
    strBase += "line " + std::to_string(i) + "\n";
  std::string strFile1 = strBase;
  strFile1.replace(strFile1.find("line 250\n"), 9, "changed 250\nadded\n");
  CMergeCtrl& ctrl = Show(strBase, strFile1, strBase);
  VWM::CMergeTextCtrl* pPane = ctrl.GetResultCtrl();
  TEST::WaitFor([&] { return pPane->LinesOnScreen() > 5; });

  // The result scrolled by the user: the sides follow to its top line's row.
  pPane->ScrollToLine(100);
  ASSERT_TRUE(TEST::WaitFor([&] { return ctrl.GetScrollPos(wxVERTICAL) == 100; }))
    << "the sides stand at row " << ctrl.GetScrollPos(wxVERTICAL);
  // The lines that came into view got their markers: none here, the
  // change's lines once they are on screen.
  pPane->ScrollToLine(245);
  ASSERT_TRUE(TEST::WaitFor([&] { return ctrl.GetScrollPos(wxVERTICAL) == 245; }));
  EXPECT_EQ(CMergeLook::Markers(ctrl, 250), FILE1_MARK);
  EXPECT_EQ(CMergeLook::Markers(ctrl, 251), FILE1_MARK);

  // The sides scrolled: the result follows to the row's merged line.
  ctrl.SetScrollPos(wxVERTICAL, 40, true);
  // Checked without a wait: in this direction the result has to follow within the SetScrollPos
  // call.
  EXPECT_EQ(pPane->GetFirstVisibleLine(), 40);
}

// The text below the screen is highlighted while the view stands idle,
// the screen staying where it is, and ends highlighted exactly as the
// editor highlights it in one go from the top: a comment opened on one
// line and a string continued over a line end carry on into the lines
// after them across the slices. An edit below the screen that opens a
// comment is followed down to the last line.
TEST_F(MergeViewTest, TheTextBelowTheScreenIsHighlightedAheadWhileIdle)
{
  std::string strBase;
  for (int i = 0; i < 40000; ++i)
  {
    if (i % 700 == 3 && i < 20000)
      strBase += "/* a comment over\n lines */\n";
    else if (i % 900 == 4)
      strBase += "const char* s = \"a string \\\n continued\";\n";
    else
      strBase += "int n" + std::to_string(i) + " = " + std::to_string(i) + "; // line\n";
  }
  std::string strFile1 = strBase;
  strFile1.replace(strFile1.find("int n20000 "), 11, "long n20000 ");
  CMergeCtrl& ctrl = Show(strBase, strFile1, strBase);
  VWM::CMergeTextCtrl* pPane = ctrl.GetResultCtrl();
  ASSERT_TRUE(TEST::WaitFor([&] { return pPane->LinesOnScreen() > 5; }));
  ASSERT_GT(pPane->GetLength(), 1000000);
  auto fnStyles = [pPane] {
    std::string strStyles(static_cast<size_t>(pPane->GetLength()), '\0');
    for (int nPos = 0; nPos < pPane->GetLength(); ++nPos)
      strStyles[static_cast<size_t>(nPos)] = static_cast<char>(pPane->GetStyleAt(nPos));
    return strStyles;
  };
  auto fnInOneGo = [pPane] {
    pPane->ClearDocumentStyle();
    pPane->Colourise(0, -1);
  };
  // Gives the first position where the styles differ, or the length if they are equal. A failure
  // thus reports one position and not a million style bytes.
  auto fnFirstDifference = [](const std::string& strOne, const std::string& strOther) {
    const auto tPair = std::mismatch(strOne.begin(), strOne.end(), strOther.begin(), strOther.end());
    return static_cast<long>(tPair.first - strOne.begin());
  };
  struct TCase
  {
    const char* pszName;
    std::function<void()> fnBefore;
    int nLastLineStyle;
  };
  // The cases run in this order on one text. The second needs the first to have left everything
  // highlighted: its check that the insertion set the highlighted end back before the end of the
  // text would otherwise prove nothing.
  const TCase aCases[] = {
    {"as filled", [] {}, wxSTC_C_COMMENTLINE},
    {"after a comment opened below the screen",
     [pPane] {
       pPane->InsertText(pPane->PositionFromLine(30000), "/*");
       EXPECT_LT(pPane->GetEndStyled(), pPane->GetLength());
     },
     wxSTC_C_COMMENT},
  };
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    tCase.fnBefore();
    // The top line is noted after the edit and before the wait, so what is compared later is the
    // effect of the idle highlighting alone.
    const int nTop = pPane->GetFirstVisibleLine();
    ASSERT_TRUE(TEST::WaitFor([&] { return pPane->GetEndStyled() >= pPane->GetLength(); }))
      << "highlighted up to " << pPane->GetEndStyled() << " of " << pPane->GetLength();
    EXPECT_EQ(pPane->GetFirstVisibleLine(), nTop);
    // With the whole text highlighted there is no slice left, and the call must say so; an answer
    // of true would keep the idle work going.
    EXPECT_FALSE(pPane->StyleAhead());
    // Copied before fnInOneGo, which clears the styles and sets them anew.
    const std::string strAhead = fnStyles();
    // The text ends with a line break, so line GetLineCount() - 1 is empty and the last one with
    // text is one higher. The character before its end shows whether the comment reached that far.
    const int nLastLine = pPane->GetLineCount() - 2;
    EXPECT_EQ(pPane->GetStyleAt(pPane->GetLineEndPosition(nLastLine) - 1), tCase.nLastLineStyle);
    fnInOneGo();
    const std::string strInOneGo = fnStyles();
    EXPECT_EQ(fnFirstDifference(strAhead, strInOneGo), static_cast<long>(strInOneGo.size()))
      << "highlighted otherwise from position " << fnFirstDifference(strAhead, strInOneGo);
  }
}

// The merge window's options command opens the file type's sheet; OK
// stores the colour chosen on its Merge Fonts page and the window paints
// with it at once.
TEST_F(MergeViewTest, TheOptionsSheetStoresTheMergeColours)
{
  VRO::TMIMEAppFilter filter;
  filter.strType = L"text";
  filter.strSubType = L"plain";
  CMergeCtrl& ctrl = Show("a\n", "b\n", "c\n");
  std::string strTitle;
  // Queued before the command, because the sheet is modal and Command returns only after it has
  // closed. The first step works in the open sheet, the second presses OK.
  m_pDriver->Script({[&](wxDialog& tDialog) {
                       strTitle = tDialog.GetTitle().utf8_string();
                       VWX::CMergeOptions* pSheet = dynamic_cast<VWX::CMergeOptions*>(&tDialog);
                       ASSERT_NE(pSheet, nullptr);
                       VWX::CMIMEAppsPropSheetMergeFontsPg* pPage = pSheet->GetMergeFontsPage();
                       EXPECT_EQ(pPage->GetScheme(), 1) << "nothing stored: the default";
                       // The answer has to be ready before the button is pressed: the press opens
                       // the colour dialog and does not return until that is answered.
                       TEST::CToolkitDialogAnswers::AnswerColour(*m_pDriver, wxColour(1, 2, 3));
                       wxWindow* pButton = pPage->FindWindow(XRCID("btnSelectConflictFont"));
                       ASSERT_NE(pButton, nullptr);
                       wxCommandEvent tEvent(wxEVT_BUTTON, pButton->GetId());
                       tEvent.SetEventObject(pButton);
                       pButton->ProcessWindowEvent(tEvent);
                     },
                     TEST::CModalDriver::PressId(wxID_OK)});
  CMergeLook::Command(ctrl, CMergeCtrl::ID_OPTIONS);
  EXPECT_EQ(strTitle, "File Type");
  const VRO::CMIMEAppConfig config;
  // Choosing a colour must also move the type from the default scheme 1 to its own scheme 0;
  // otherwise the stored colour would not be used.
  EXPECT_EQ(config.GetMIMEMergeFontsScheme(filter), 0);
  VRO::TMergeFonts fonts;
  ASSERT_TRUE(config.GetMIMEMergeFonts(filter, fonts));
  EXPECT_TRUE(fonts.aColours[VRO::TMergeFonts::COLOUR_CONFLICT] == VRO::CColour(1, 2, 3));
  // A colour not touched on the page is stored with its default value, not left black.
  EXPECT_TRUE(fonts.aColours[VRO::TMergeFonts::COLOUR_BASE] == VRO::CColour(224, 224, 224));
  EXPECT_EQ(ctrl.GetMergeColour(VRO::TMergeFonts::COLOUR_CONFLICT), wxColour(1, 2, 3)) << "applied at once";
}

// The file type's own merge font: a stored bold weight (the options' 92)
// draws the result bold, a normal one does not.
TEST_F(MergeViewTest, TheResultIsDrawnInTheFileTypesMergeFont)
{
  VRO::TMIMEAppFilter filter;
  filter.strType = L"text";
  filter.strSubType = L"plain";
  ASSERT_TRUE(VRO::CMIMEAppConfig().SetMIMEMergeFontsScheme(filter, 0));
  // Bold comes first, so the second round also shows that the same control gives up a bold font it
  // had before.
  for (int nWeight : {92, 90})
  {
    SCOPED_TRACE(nWeight);
    VRO::TMergeFonts fonts = VRO::CMIMEAppConfig::GetMergeDefaultFontsScheme();
    fonts.tFont.SetFont(fonts.tFont.GetStyle(), nWeight, false, VCM::CString());
    ASSERT_TRUE(VRO::CMIMEAppConfig().SetMIMEMergeFonts(filter, fonts));
    CMergeCtrl& ctrl = Show("a\n", "b\n", "c\n");
    EXPECT_EQ(ctrl.GetResultCtrl()->StyleGetFont(wxSTC_STYLE_DEFAULT).GetWeight() == wxFONTWEIGHT_BOLD, nWeight == 92);
  }
}

TEST_F(MergeViewTest, RecompareAsksAndThenForgetsTheTypedLines)
{
  CMergeCtrl& ctrl = Show("a\nb\n", "a\nB\n", "a\nb\n");
  VWM::CMergeTextCtrl* pPane = ctrl.GetResultCtrl();
  pPane->GotoPos(pPane->PositionFromLine(1));
  pPane->AddText("typed ");
  std::string strAsked;
  // The answer is queued before the command for the same reason as with any modal dialog: the
  // question is open while the command runs. The text is read then, as the dialog is gone
  // afterwards.
  m_pDriver->Answer(wxID_YES, [&](wxDialog& tDialog) { strAsked = CMergeLook::MessageOf(tDialog); });
  CMergeLook::Command(ctrl, CMergeCtrl::ID_RECOMPARE);
  EXPECT_EQ(strAsked, "Recomparing the files will loose all manual changes.\nAre you sure you want to continue?");
  // "typed B" is "B" again, taken afresh from file 1, and chunk 1 no longer lists a typed line.
  EXPECT_EQ(CMergeLook::Text(ctrl), "a\nB\n");
  VWM::CMergeData::TRanges ranges;
  EXPECT_FALSE(m_pModel->GetModifiedLines(1, ranges));
}

} // namespace
} // namespace KOLVEX
