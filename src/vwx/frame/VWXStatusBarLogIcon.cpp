/*
 * Paints one image from the main frame's list and turns a click into showing the log. Both
 * handlers look the main frame up at each event, so the icon keeps no pointer that could outlive
 * it.
 */
#include "VWXStatusBarLogIcon.h"

#include "VWXFrame.h"

#include <wx/dcclient.h>
#include <wx/imaglist.h>

namespace KOLVEX {
namespace VWX {

wxBEGIN_EVENT_TABLE(CStatusBarLogIcon, wxWindow)
  EVT_PAINT(CStatusBarLogIcon::OnPaint)
  EVT_LEFT_UP(CStatusBarLogIcon::OnLeftUp)
wxEND_EVENT_TABLE()

CStatusBarLogIcon::CStatusBarLogIcon(wxWindow* pParent, int nId, EImageId eImage)
  : wxWindow(pParent, nId, wxDefaultPosition, wxDefaultSize, 0), m_eImage(eImage)
{
}

void CStatusBarLogIcon::OnPaint(wxPaintEvent& /*event*/)
{
  // Made before the early returns: on Windows a paint handler without a wxPaintDC leaves the area
  // invalid and is called again and again.
  wxPaintDC dc(this);
  CFrame* pFrame = CFrame::GetMainFrame();
  if (pFrame == nullptr)
    return;
  wxImageList* pList = pFrame->GetImageList();
  if (pList == nullptr || m_eImage >= pList->GetImageCount())
    return;
  const wxSize tImage = pFrame->GetImageFactory()->GetTBSize();
  const wxSize tClient = GetClientSize();
  pList->Draw(m_eImage, dc, (tClient.GetWidth() - tImage.GetWidth()) / 2,
              (tClient.GetHeight() - tImage.GetHeight()) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
}

void CStatusBarLogIcon::OnLeftUp(wxMouseEvent& event)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
  {
    pFrame->ActivateLogView();
    pFrame->Raise();
  }
  event.Skip();
}

} // namespace VWX
} // namespace KOLVEX
