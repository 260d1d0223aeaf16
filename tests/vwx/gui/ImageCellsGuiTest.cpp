// The cells the image factory cuts from its strips: each cut once and
// handed out shared, without one holder's drawing reaching another's.

#include "GuiHarness.h"
#include "VWXApplication.h"
#include "VWXImageFactory.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <gtest/gtest.h>

using namespace KOLVEX;
using namespace KOLVEX::VWX;
using KOLVEX::TEST::RunInFullClient;

namespace
{

struct TGetter
{
  const char* pszStrip;
  wxBitmap (*pfnCell)(CImageFactory&);
};

// A few cells of every strip the perspectives' tools, buttons and message
// boxes take theirs from.
const TGetter CELL_GETTERS[] = {
  {"toolbar", [](CImageFactory& f) { return f.GetToolbarBitmap(static_cast<ETBImageId>(28)); }},
  {"toolbar greyed", [](CImageFactory& f) { return f.GetToolbarDisabledBitmap(static_cast<ETBImageId>(28)); }},
  {"large toolbar", [](CImageFactory& f) { return f.GetBigToolbarBitmap(static_cast<ETBImageId>(5)); }},
  {"large toolbar greyed", [](CImageFactory& f) { return f.GetBigToolbarDisabledBitmap(static_cast<ETBImageId>(5)); }},
  {"buttons", [](CImageFactory& f) { return f.GetButtonBitmap(static_cast<EBtnImageId>(0)); }},
  {"message box", [](CImageFactory& f) { return f.GetMessageBoxBitmap(wxICON_QUESTION); }},
};

wxImage PixelsOf(const wxBitmap& tBitmap)
{
  return tBitmap.ConvertToImage();
}

bool SamePixels(const wxImage& tA, const wxImage& tB)
{
  if (tA.GetSize() != tB.GetSize())
    return false;
  for (int y = 0; y < tA.GetHeight(); ++y)
  {
    for (int x = 0; x < tA.GetWidth(); ++x)
    {
      if (tA.GetRed(x, y) != tB.GetRed(x, y) || tA.GetGreen(x, y) != tB.GetGreen(x, y) ||
          tA.GetBlue(x, y) != tB.GetBlue(x, y))
        return false;
    }
  }
  return true;
}

// Runs the check on every getter of a factory of the client's theme, in
// the running client.
template <typename FCheck>
void ForEachGetter(FCheck fnCheck)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&fnCheck] {
    CImageFactory tFactory(96);
    tFactory.SetResourcePath(wxGetApp().GetResourceArchivePath());
    for (const TGetter& tGetter : CELL_GETTERS)
      fnCheck(tFactory, tGetter);
  });
}

} // namespace

// Every perspective's toolbar asks for the same cells: the second asking
// gets the cell cut the first time, not a new cut of the strip.
TEST(ImageCellsGuiTest, ACellAskedAgainIsTheOneCutBefore)
{
  ForEachGetter([](CImageFactory& tFactory, const TGetter& tGetter) {
    const wxBitmap tFirst = tGetter.pfnCell(tFactory);
    const wxBitmap tSecond = tGetter.pfnCell(tFactory);
    ASSERT_TRUE(tFirst.IsOk()) << tGetter.pszStrip;
    EXPECT_TRUE(tSecond.IsSameAs(tFirst)) << tGetter.pszStrip;
  });
}

// A holder that draws into its cell (a badge, a highlight) draws into a
// copy of its own: the next asker still gets the strip's picture.
TEST(ImageCellsGuiTest, DrawingIntoAHandedOutCellLeavesTheNextOneAsCut)
{
  ForEachGetter([](CImageFactory& tFactory, const TGetter& tGetter) {
    wxBitmap tDrawn = tGetter.pfnCell(tFactory);
    ASSERT_TRUE(tDrawn.IsOk()) << tGetter.pszStrip;
    const wxImage tCut = PixelsOf(tDrawn);
    {
      wxMemoryDC tDC(tDrawn);
      tDC.SetBrush(*wxRED_BRUSH);
      tDC.SetPen(*wxRED_PEN);
      tDC.DrawRectangle(wxPoint(0, 0), tDrawn.GetSize());
    }
    ASSERT_FALSE(SamePixels(PixelsOf(tDrawn), tCut)) << tGetter.pszStrip << ": the drawing took";
    EXPECT_TRUE(SamePixels(PixelsOf(tGetter.pfnCell(tFactory)), tCut)) << tGetter.pszStrip;
  });
}
