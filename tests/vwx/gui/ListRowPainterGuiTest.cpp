// The list view paints its rows itself: each shown cell's text is laid out
// once a paint, and the rows look as the toolkit's own painting draws them,
// selection, bold rows, check pictures and shortened texts included.

#include "GuiHarness.h"
#include "ImagePictures.h"
#include "ListViewFixture.h"
#include "VWXListRowPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CListNode;
using TEST::RunInFullClient;
using TEST::TScene;

// The rows window as the screen shows it after a full paint; the control
// places its rows first.
wxImage PaintedRows(CListView& tView)
{
  tView.Update();
  return TEST::Capture(tView.GetRowsWindow());
}

// Pixels that differ between the two pictures, those in the columns of x
// from nSkipFrom to nSkipTo left out.
int DifferingPixels(const wxImage& tFirst, const wxImage& tSecond, int nSkipFrom = 0, int nSkipTo = 0)
{
  if (tFirst.GetSize() != tSecond.GetSize())
    return -1;
  int nDiffering = 0;
  for (int y = 0; y < tFirst.GetHeight(); ++y)
    for (int x = 0; x < tFirst.GetWidth(); ++x)
    {
      if (x >= nSkipFrom && x < nSkipTo)
        continue;
      nDiffering += tFirst.GetRed(x, y) != tSecond.GetRed(x, y) || tFirst.GetGreen(x, y) != tSecond.GetGreen(x, y) ||
                        tFirst.GetBlue(x, y) != tSecond.GetBlue(x, y)
                      ? 1
                      : 0;
    }
  return nDiffering;
}

// Pixels dark enough to be text on the light rows.
int DarkPixels(const wxImage& tImage)
{
  int nDark = 0;
  for (int y = 0; y < tImage.GetHeight(); ++y)
    for (int x = 0; x < tImage.GetWidth(); ++x)
      nDark += tImage.GetRed(x, y) + tImage.GetGreen(x, y) + tImage.GetBlue(x, y) < 300 ? 1 : 0;
  return nDark;
}

// The rows a paint draws: from the top row, as many as begin inside the
// rows window, rows being of one height and the top one starting at its top.
long RowsInView(CListView& tView)
{
  wxRect tRow;
  if (!tView.GetItemRect(tView.GetTopItem(), tRow, wxLIST_RECT_BOUNDS) || tRow.height <= 0)
    return 0;
  const int nHeight = tView.GetRowsWindow()->GetClientSize().GetHeight();
  return std::min<long>(tView.GetItemCount() - tView.GetTopItem(), (nHeight + tRow.height - 1) / tRow.height);
}

struct TRows
{
  std::vector<std::unique_ptr<CListNode>> aOwned;
  std::vector<CNode*> aChildren;

  TRows(int nCount, const std::function<void(CListNode&, int)>& fnCell)
  {
    for (int i = 0; i < nCount; ++i)
    {
      const std::wstring strName = L"row" + std::to_wstring(i);
      aOwned.emplace_back(new CListNode(strName.c_str()));
      aOwned.back()->SetCell(0, strName.c_str());
      fnCell(*aOwned.back(), i);
      aChildren.push_back(aOwned.back().get());
    }
  }
};

void ThreeColumns(CListNode& tNode, int i)
{
  tNode.SetCell(1, i % 2 == 0 ? L"Not Integrated" : L"Fully Integrated");
  tNode.SetCell(2, (L"Bulk change " + std::to_wstring(i)).c_str());
}

// Rows in view by columns, each text laid out once; a text too wide for its
// column once more, to shorten it.
TEST(ListRowPainterGuiTest, EachShownCellIsLaidOutOnceAPaint)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    struct TCase
    {
      const char* pszName;
      int nStateWidth;
      bool bShortened;
    } const aCases[] = {{"every text fits", 150, false}, {"the states shortened", 40, true}};
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(tCase.pszName);
      TRows tRows(40, ThreeColumns);
      TScene s;
      s.parent.SetColumns({L"Name", L"State", L"Description"});
      s.Show(tRows.aChildren);
      s.pView->SetColumnWidth(1, tCase.nStateWidth);
      ASSERT_NE(nullptr, s.pView->GetRowPainter());
      ASSERT_TRUE(s.pView->GetRowPainter()->IsPainting());
      PaintedRows(*s.pView);
      const long nInView = RowsInView(*s.pView);
      ASSERT_GT(nInView, 5);
      ASSERT_LT(nInView, 40);
      const int nCells = static_cast<int>(nInView) * 3;
      EXPECT_EQ(nCells, s.pView->GetRowPainter()->GetCellsDrawn());
      EXPECT_EQ(tCase.bShortened ? nCells + static_cast<int>(nInView) : nCells,
                s.pView->GetRowPainter()->GetTextLayouts());
    }
  });
}

// The view's painting against the toolkit's, pixel for pixel, over the
// looks a row can take.
TEST(ListRowPainterGuiTest, RowsLookAsTheToolkitPaintsThem)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    struct TCase
    {
      const char* pszName;
      bool bCheckBoxes;
      long nSelected;
      bool bBoldRows;
      bool bHeader;
      int nStateWidth;
    } const aCases[] = {{"plain rows", false, -1, false, true, 160},
                        {"a selected row", false, 2, false, true, 160},
                        {"bold rows", false, -1, true, true, 160},
                        {"check pictures", true, -1, false, true, 160},
                        {"check pictures and a selected row", true, 3, false, true, 160},
                        {"one column without a header", false, 1, false, false, 0},
                        {"the states shortened, bold and selected", false, 3, true, true, 60}};
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(tCase.pszName);
      TRows tRows(30, [&](CListNode& tNode, int i) {
        ThreeColumns(tNode, i);
        tNode.bBold = tCase.bBoldRows && i % 3 == 0;
      });
      TScene s(0, tCase.bCheckBoxes);
      if (tCase.bHeader)
        s.parent.SetColumns({L"Name", L"State", L"Description"});
      else
        s.parent.SetColumns({});
      s.Show(tRows.aChildren);
      ASSERT_EQ(!tCase.bHeader, s.pView->HasFlag(wxLC_NO_HEADER));
      int nSkipFrom = 0, nSkipTo = 0;
      if (tCase.bHeader)
      {
        s.pView->SetColumnWidth(0, 100);
        s.pView->SetColumnWidth(1, tCase.nStateWidth);
        s.pView->SetColumnWidth(2, 200);
        // A shortened text ends in an ellipsis character where the toolkit
        // writes three dots: its column is left out, the others must match.
        if (tCase.nStateWidth < 100)
        {
          nSkipFrom = 100;
          nSkipTo = 100 + tCase.nStateWidth;
        }
      }
      if (tCase.nSelected >= 0)
        s.pView->SetItemState(tCase.nSelected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      const wxImage tOwn = PaintedRows(*s.pView);
      ASSERT_TRUE(s.pView->GetRowPainter() != nullptr && s.pView->GetRowPainter()->GetCellsDrawn() > 0);
      s.pView->SetOwnRowPainting(false);
      const wxImage tToolkit = PaintedRows(*s.pView);
      s.pView->SetOwnRowPainting(true);
      ASSERT_TRUE(tOwn.IsOk());
      ASSERT_TRUE(tToolkit.IsOk());
      EXPECT_EQ(0, DifferingPixels(tOwn, tToolkit, nSkipFrom, nSkipTo));
      // The shortened column still shows its texts, not nothing.
      if (nSkipTo > nSkipFrom)
      {
        EXPECT_GT(DarkPixels(tOwn.GetSubImage(wxRect(nSkipFrom, 0, nSkipTo - nSkipFrom, tOwn.GetHeight()))), 100);
      }
    }
  });
}

} // namespace
} // namespace KOLVEX
