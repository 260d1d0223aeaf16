/*
 * Builds a context menu that opens with four fixed items and a separator, and remembers its owner
 * by window id. The other append methods all end in the AppendBitmap that takes a menu, which
 * makes the item, gives it a toolbar picture if the main frame has one, and appends it.
 */
#include "VWXCommonMenu.h"

#include "VWXFrame.h"

#include <wx/window.h>

namespace KOLVEX {
namespace VWX {

namespace {

enum : int
{
  ID_NEW = 20118,
  ID_OPEN = 20126,
  ID_OPEN_NEW_TAB = 20127,
  ID_OPEN_NEW_WINDOW = 20128
};

} // namespace

CCommonMenu::CCommonMenu(wxWindow* pOwner, bool bCheckItems, bool bSaveListItem, bool bListMenu)
  : m_bCheckItems(bCheckItems), m_bSaveListItem(bSaveListItem), m_bListMenu(bListMenu),
    m_nOwnerId(pOwner != nullptr ? pOwner->GetId() : 0)
{
  AppendBitmap(ID_NEW, L"&New", L"New", TBIMG_NEW);
  AppendBitmap(ID_OPEN, L"&Open", L"Open", TBIMG_OPEN);
  AppendBitmap(ID_OPEN_NEW_TAB, L"Open in New &Tab", L"Open in New Tab", TBIMG_OPEN_NEW_TAB);
  AppendBitmap(ID_OPEN_NEW_WINDOW, L"Open in New &Window", L"Open in New Window", TBIMG_OPEN_NEW_WINDOW);
  AppendSeparator();
}

wxMenuItem* CCommonMenu::AppendBitmap(wxMenu* pMenu, int nId, const VCM::CString& strLabel,
                                      const VCM::CString& strHelp, ETBImageId nImage)
{
  wxMenuItem* pItem = new wxMenuItem(pMenu, nId, strLabel, strHelp, wxITEM_NORMAL);
  // Without a main frame or a valid picture the item is still appended, as text only.
  if (CFrame* pFrame = CFrame::GetMainFrame())
  {
    const wxBitmap tBitmap = pFrame->GetToolbarBitmap(nImage);
    if (tBitmap.IsOk())
      pItem->SetBitmap(tBitmap);
  }
  // The call goes through a wxMenu pointer because this class's own Append hides the base
  // overloads. The menu owns the item from here on.
  return pMenu->Append(pItem);
}

wxMenuItem* CCommonMenu::AppendBitmap(int nId, const VCM::CString& strLabel, const VCM::CString& strHelp,
                                      ETBImageId nImage)
{
  return AppendBitmap(this, nId, strLabel, strHelp, nImage);
}

wxMenuItem* CCommonMenu::Append(int nId, const VCM::CString& strLabel, const VCM::CString& strHelp)
{
  return AppendBitmap(this, nId, strLabel, strHelp, TBIMG_PLAIN);
}

} // namespace VWX
} // namespace KOLVEX
