#include "ListTickPixels.h"

#include "ScreenPixels.h"

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/utils.h>

#include <cstdlib>

namespace KOLVEX {
namespace TEST {

namespace {

// The tick's colour in the check-box pictures; the box around it is white
// and grey, and a selected row's highlight stays outside the box.
bool IsTickBlue(const wxImage& tImage, int x, int y)
{
  return std::abs(tImage.GetRed(x, y) - 0x20) <= 16 && std::abs(tImage.GetGreen(x, y) - 0x60) <= 16 &&
         std::abs(tImage.GetBlue(x, y) - 0xc0) <= 16;
}

void Paint(wxListCtrl& tList)
{
  tList.Refresh(true);
  tList.Update();
  for (int i = 0; i < 20; ++i)
  {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

} // namespace

bool RowShowsTick(wxListCtrl& tList, long nRow)
{
  tList.EnsureVisible(nRow);
  Paint(tList);
  wxRect tRow;
  if (!tList.GetItemRect(nRow, tRow, wxLIST_RECT_BOUNDS))
    return false;
  // The box is the left half of the row's picture, which starts within a
  // few pixels of the row's left edge.
  const int nBoxEnd = tRow.GetHeight() + 8;
  const wxImage tArea =
    ReadScreenArea(wxRect(tList.ClientToScreen(tRow.GetTopLeft()), wxSize(nBoxEnd, tRow.GetHeight())));
  if (!tArea.IsOk())
    return false;
  int nBlue = 0;
  for (int y = 0; y < tArea.GetHeight(); ++y)
    for (int x = 0; x < tArea.GetWidth(); ++x)
      if (IsTickBlue(tArea, x, y))
        ++nBlue;
  // The tick is two strokes two pixels high: a dozen pixels at the least.
  return nBlue >= 8;
}

} // namespace TEST
} // namespace KOLVEX
