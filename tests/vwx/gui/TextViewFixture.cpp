/*
 * Places a CTextViewOwner in the host frame, feeds it input and reads back what it painted. Input
 * is built as event objects and handed straight to a pane's event handler, so a call returns once
 * the handlers have run. Output is judged by copying a window's screen area into an image and
 * comparing exact colours along a pixel row. SizeHost, SetRows and Select work through m_pOwner,
 * so SetUp has to have created it first.
 */
#include "TextViewFixture.h"

#include "ScreenPixels.h"

#include <wx/frame.h>

namespace KOLVEX {
namespace TEST {

void CTextViewFixture::SetUp()
{
  CControlsFixture::SetUp();
  // A fatal failure in the base SetUp only returns from that function, so without this check the
  // owner would be built on a host that may not be usable.
  if (HasFatalFailure())
    return;
  m_pOwner = new CTextViewOwner(m_pHost);
  SizeHost(900, 420);
}

void CTextViewFixture::SizeHost(int nWidth, int nHeight)
{
  m_pHost->SetClientSize(nWidth, nHeight);
  // The window system answers the new size later.
  WaitFor([&] { return m_pHost->GetClientSize() == wxSize(nWidth, nHeight); });
  // The owner gets its size by hand, and Layout then lets its sizer place the panes at once
  // instead of at a later size event.
  m_pOwner->SetSize(m_pHost->GetClientSize());
  m_pOwner->Layout();
  Settle();
}

void CTextViewFixture::SetRows(unsigned int nCount, unsigned int nBlock)
{
  m_pOwner->SetRows(CTextViewOwner::MakeRows(nCount, nBlock));
}

void CTextViewFixture::Select(const std::vector<unsigned int>& aRows)
{
  VCM::CArray<unsigned int> arrRows;
  for (unsigned int nRow : aRows)
    arrRows.Add(nRow);
  m_pOwner->SetSelection(arrRows);
}

void CTextViewFixture::MouseAtY(wxWindow* pPane, wxEventType nType, int nY, bool bShift, bool bCtrl)
{
  wxMouseEvent event(nType);
  event.SetEventObject(pPane);
  event.SetId(pPane->GetId());
  event.m_x = 40;
  event.m_y = nY;
  event.SetShiftDown(bShift);
  event.SetControlDown(bCtrl);
  if (nType == wxEVT_MOUSEWHEEL)
    event.m_wheelRotation = bShift ? 120 : -120;
  pPane->GetEventHandler()->ProcessEvent(event);
}

void CTextViewFixture::Mouse(wxWindow* pPane, wxEventType nType, int nRow, bool bShift, bool bCtrl)
{
  CTextViewOwner* pOwner = dynamic_cast<CTextViewOwner*>(pPane->GetParent());
  const int nHeight = pOwner != nullptr ? pOwner->GetLineHeight() : 1;
  // With a line height of 18, row 3 gives y = 3 * 18 + 9 = 63. Under a parent that is not a
  // CTextViewOwner the height is 1, and nRow serves as the pixel row.
  MouseAtY(pPane, nType, nRow * nHeight + nHeight / 2, bShift, bCtrl);
}

bool CTextViewFixture::Key(wxWindow* pPane, int nKeyCode, bool bShift, bool bCtrl)
{
  wxKeyEvent event(wxEVT_KEY_DOWN);
  event.SetEventObject(pPane);
  event.m_keyCode = nKeyCode;
  event.SetShiftDown(bShift);
  event.SetControlDown(bCtrl);
  pPane->GetEventHandler()->ProcessEvent(event);
  return event.GetSkipped();
}

wxImage CTextViewFixture::Grab(wxWindow* pWindow)
{
  // Refresh only marks the window as outdated; painting and settling have to come before the read,
  // which could otherwise copy the old pixels.
  pWindow->Refresh(true);
  pWindow->Update();
  Settle();
  return ReadScreenArea(wxRect(pWindow->ClientToScreen(wxPoint(0, 0)), pWindow->GetClientSize()));
}

bool CTextViewFixture::Is(const wxImage& tImage, int x, int y, const wxColour& colour)
{
  // A point outside the image counts as no match, so callers may probe past an edge.
  if (x < 0 || y < 0 || x >= tImage.GetWidth() || y >= tImage.GetHeight())
    return false;
  return tImage.GetRed(x, y) == colour.Red() && tImage.GetGreen(x, y) == colour.Green() &&
         tImage.GetBlue(x, y) == colour.Blue();
}

int CTextViewFixture::FirstX(const wxImage& tImage, int y, const wxColour& colour, int nFrom)
{
  for (int x = nFrom; x < tImage.GetWidth(); ++x)
    if (Is(tImage, x, y, colour))
      return x;
  return -1;
}

int CTextViewFixture::LastX(const wxImage& tImage, int y, const wxColour& colour)
{
  for (int x = tImage.GetWidth() - 1; x >= 0; --x)
    if (Is(tImage, x, y, colour))
      return x;
  return -1;
}

} // namespace TEST
} // namespace KOLVEX
