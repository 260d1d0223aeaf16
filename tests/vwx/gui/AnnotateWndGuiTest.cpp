// The annotate window over small models made here, in the full client's
// main frame: the node's title and its one window, rows without a change,
// an empty text, and the blocks a double click selects.

#include "GuiHarness.h"
#include "LocalServer.h"
#include "VCMFilePath.h"
#include "VWAAnnotateWnd.h"
#include "VWAFileData.h"
#include "VWAFrameKolvexAnnotate.h"
#include "VWAToolbar.h"
#include "VWXAnnotateHistoryNode.h"
#include "VWXFrame.h"
#include "VWXFrameBase.h"
#include "VWXTextCtrl.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/tooltip.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

// A model of those lines, each given the change of its index (-1: none);
// change i is named "c<i>" and made by "user<i>".
VWA::CFileData* MakeModel(const std::vector<std::pair<std::string, int>>& aLines, int nChanges)
{
  auto* pData = new VWA::CFileData();
  for (int i = 0; i < nChanges; ++i)
  {
    VWA::TChange change;
    change.nChangeID = static_cast<uint32_t>(i + 1);
    change.oName = pData->oStringPool.AddString(wxString::Format(L"c%d", i));
    change.oClient = pData->oStringPool.AddString(wxString::Format(L"user%d", i));
    change.oTimestamp = VCM::CTimestamp(static_cast<int64_t>(1700000000 - 3600 * i));
    change.oDescription = pData->oStringPool.AddString(wxString::Format(L"change %d", i));
    pData->aChanges.Add(change);
  }
  for (const auto& tLine : aLines)
  {
    VWA::TLine line;
    line.oText = pData->oStringPool.AddString(wxString::FromUTF8(tLine.first));
    line.nChangeIndex = tLine.second;
    pData->aLines.Add(line);
  }
  return pData;
}

// The node's window in the main frame, or null.
VWA::CFrameKolvexAnnotate* Display(VWX::CAnnotateHistoryNode& tNode)
{
  VWX::IWndDetail* pWnd = tNode.GetDisplayWnd(VWX::CPerspectivePtr(), nullptr, 0);
  return dynamic_cast<VWA::CFrameKolvexAnnotate*>(pWnd);
}

TEST(AnnotateWndGuiTest, TheNodeIsTitledByItsShortenedPathAndGivesOneWindow)
{
  RunInFullClient([] {
    struct TCase
    {
      std::wstring strPath;
      std::wstring strShown; // empty: shortened, checked by length
    };
    const std::wstring strLong = L"src/deeply/nested/folder/of/the/project/tree/hold/file.txt";
    ASSERT_EQ(strLong.size(), 58u);
    const TCase aCases[] = {
      {L"guide.txt", L"guide.txt"},
      {L"docs/guide.txt", L"docs/guide.txt"},
      {strLong, L""},
    };
    for (const TCase& tCase : aCases)
    {
      VWX::CAnnotateHistoryNode tNode(nullptr, VCM::CFilePath(tCase.strPath.c_str()), MakeModel({{"a", 0}}, 1));
      EXPECT_EQ(tNode.GetName(), L"Kolvex Annotate") << "before its window";
      VWA::CFrameKolvexAnnotate* pFrame = Display(tNode);
      ASSERT_NE(pFrame, nullptr);
      EXPECT_EQ(tNode.GetFileData(), nullptr) << "the window took the model";
      const wxString strName = tNode.GetName();
      ASSERT_TRUE(strName.StartsWith(L"Kolvex Annotate - [") && strName.EndsWith(L"]")) << strName;
      const wxString strShown = strName.Mid(19, strName.length() - 20);
      if (!tCase.strShown.empty())
        EXPECT_EQ(strShown, tCase.strShown);
      else
      {
        EXPECT_LE(strShown.length(), 50u) << strShown;
        EXPECT_TRUE(strShown.EndsWith(L"file.txt")) << strShown;
      }
      EXPECT_EQ(tNode.GetDisplayWnd(VWX::CPerspectivePtr(), nullptr, 0), nullptr) << "a second request";
      pFrame->Destroy();
    }
    // The toolbar's pictures follow the main window's toolbar size.
    for (const bool bLarge : {false, true})
    {
      MainFrameBase().SetToolbarStatus(bLarge ? VWX::CFrameBase::TOOLBAR_LARGE : VWX::CFrameBase::TOOLBAR_SMALL);
      VWX::CAnnotateHistoryNode tNode(nullptr, VCM::CFilePath(L"a.txt"), MakeModel({{"a", 0}}, 1));
      VWA::CFrameKolvexAnnotate* pFrame = Display(tNode);
      ASSERT_NE(pFrame, nullptr);
      EXPECT_EQ(pFrame->IsBigToolbar(), bLarge);
      EXPECT_EQ(pFrame->GetToolbar()->GetToolBitmapSize(), bLarge ? wxSize(24, 24) : wxSize(16, 16));
      pFrame->Destroy();
    }
  });
}

TEST(AnnotateWndGuiTest, RowsWithoutAChangeArePaintedWhiteAndSetNoToolTip)
{
  RunInFullClient([] {
    VWX::CAnnotateHistoryNode tNode(nullptr, VCM::CFilePath(L"/a.txt"),
                                    MakeModel({{"one", -1}, {"two", -1}, {"three", -1}}, 0));
    VWA::CFrameKolvexAnnotate* pFrame = Display(tNode);
    ASSERT_NE(pFrame, nullptr);
    VWA::CAnnotateWnd* pView = pFrame->GetAnnotateWnd();
    for (unsigned int n = 0; n < 3; ++n)
    {
      wxBitmap tBitmap(4, 4);
      wxMemoryDC dc(tBitmap);
      dc.SetBrush(*wxBLACK_BRUSH);
      pView->SetGDIColors(dc, static_cast<int>(n), VWX::DIFFWND_RIGHT);
      EXPECT_EQ(dc.GetBrush().GetColour(), *wxWHITE) << n;
      pView->OnMouseMoveOverLine(n);
    }
    EXPECT_EQ(pView->GetTextCtrl()->GetToolTip(), nullptr);
    // The details stay empty and the launch stays off.
    EXPECT_EQ(pView->GetLineChange(0), nullptr);
    EXPECT_FALSE(pView->AllSameChange(1));
    pFrame->Destroy();
  });
}

TEST(AnnotateWndGuiTest, AnEmptyTextHasNoRowsAndAMarginTheWidthOfZero)
{
  RunInFullClient([] {
    VWX::CAnnotateHistoryNode tNode(nullptr, VCM::CFilePath(L"/empty.txt"), MakeModel({}, 0));
    VWA::CFrameKolvexAnnotate* pFrame = Display(tNode);
    ASSERT_NE(pFrame, nullptr);
    VWA::CAnnotateWnd* pView = pFrame->GetAnnotateWnd();
    EXPECT_EQ(pView->GetNumberOfLines(), 0u);
    EXPECT_EQ(pView->GetLineText(0, VWX::DIFFWND_RIGHT), L"");
    EXPECT_EQ(pView->GetMaxLineWidth(), 0);
    wxClientDC dc(pView);
    wxFont tFont(pView->GetFontSize(), wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    dc.SetFont(tFont);
    EXPECT_EQ(pView->GetLineNumberWidth(), dc.GetTextExtent(L"0").x + 10);
    pFrame->Destroy();
  });
}

TEST(AnnotateWndGuiTest, BlocksAreRunsOfOneChangeAndTheLastLineEndsOne)
{
  RunInFullClient([] {
    VWX::CAnnotateHistoryNode tNode(nullptr, VCM::CFilePath(L"/b.txt"),
                                    MakeModel({{"a", 0}, {"b", 0}, {"c", 1}, {"d", 1}, {"e", 1}}, 2));
    VWA::CFrameKolvexAnnotate* pFrame = Display(tNode);
    ASSERT_NE(pFrame, nullptr);
    VWA::CAnnotateWnd* pView = pFrame->GetAnnotateWnd();
    struct TCase
    {
      unsigned int nLine;
      bool bTop;
      bool bBottom;
      std::vector<unsigned int> aBlock;
    };
    const TCase aCases[] = {
      {0, true, false, {0, 1}},
      {1, false, true, {0, 1}},
      {2, true, false, {2, 3, 4}},
      {3, false, false, {2, 3, 4}},
      {4, false, true, {2, 3, 4}},
    };
    for (const TCase& tCase : aCases)
    {
      bool bSeparator = true;
      EXPECT_EQ(pView->IsTopOfBlock(tCase.nLine, VWX::DIFFWND_RIGHT, false, &bSeparator), tCase.bTop) << tCase.nLine;
      EXPECT_FALSE(bSeparator);
      bSeparator = true;
      EXPECT_EQ(pView->IsBottomOfBlock(tCase.nLine, VWX::DIFFWND_RIGHT, false, &bSeparator), tCase.bBottom)
        << tCase.nLine;
      EXPECT_FALSE(bSeparator);
      VCM::CArray<unsigned int> arrBlock;
      pView->GetBlockFromLine(tCase.nLine, VWX::DIFFWND_RIGHT, arrBlock);
      pView->SetSelection(arrBlock);
      std::vector<unsigned int> aSelected;
      for (int i = 0; i < pView->GetSelection().GetCount(); ++i)
        aSelected.push_back(pView->GetSelection()[i]);
      EXPECT_EQ(aSelected, tCase.aBlock) << tCase.nLine;
      EXPECT_TRUE(pView->AllSameChange(static_cast<unsigned int>(aSelected.size()))) << tCase.nLine;
    }
    // Over two changes the selection is no longer one change's.
    VCM::CArray<unsigned int> arrTwo;
    arrTwo.Add(1);
    arrTwo.Add(2);
    pView->SetSelection(arrTwo);
    EXPECT_FALSE(pView->AllSameChange(2));
    pFrame->Destroy();
  });
}

TEST(AnnotateWndGuiTest, GoingToALineCentresItAndATallRangeStartsAboveItsFirstLine)
{
  RunInFullClient([] {
    std::vector<std::pair<std::string, int>> aLines;
    for (int n = 0; n < 300; ++n)
      aLines.emplace_back("line " + std::to_string(n + 1), n / 10);
    VWX::CAnnotateHistoryNode tNode(nullptr, VCM::CFilePath(L"long.txt"), MakeModel(aLines, 30));
    VWA::CFrameKolvexAnnotate* pFrame = Display(tNode);
    ASSERT_NE(pFrame, nullptr);
    VWA::CAnnotateWnd* pView = pFrame->GetAnnotateWnd();
    pFrame->SetSize(600, 400);
    pFrame->Layout();
    pView->AdjustScrollbars();
    const int nVisible = pView->GetTextCtrl()->GetLineCount();
    ASSERT_GT(nVisible, 2);
    ASSERT_LT(nVisible, 200) << "the window shows part of the file";
    pView->GotoLine(149);
    EXPECT_EQ(pView->GetScrollPos(wxVERTICAL), 149 - nVisible / 2) << "line 150 in the middle";
    EXPECT_EQ(pView->GetTextCtrl()->GetTopLine(), static_cast<unsigned int>(149 - nVisible / 2));
    // A range taller than the window: the line before its first on top.
    pView->EnsureLinesVisible(100, static_cast<unsigned int>(nVisible) + 5);
    EXPECT_EQ(pView->GetScrollPos(wxVERTICAL), 99);
    pView->EnsureLinesVisible(0, static_cast<unsigned int>(nVisible) + 5);
    EXPECT_EQ(pView->GetScrollPos(wxVERTICAL), 0);
    pFrame->Destroy();
  });
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
