#pragma once
// The context menu of the node views and of a few controls. It starts with
// the fixed New and Open items and a separator, and carries the window it
// was built for, so that the main frame hands the chosen command to that
// window even when another one has the focus.

#include "VCMString.h"
#include "VWXImageFactory.h"

#include <wx/menu.h>

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CCommonMenu : public wxMenu
{
public:
  CCommonMenu(wxWindow* pOwner, bool bCheckItems, bool bSaveListItem, bool bListMenu);

  // Items with the small toolbar picture of the id, whatever size the
  // toolbar shows.
  wxMenuItem* AppendBitmap(wxMenu* pMenu, int nId, const VCM::CString& strLabel, const VCM::CString& strHelp,
                           ETBImageId nImage);
  wxMenuItem* AppendBitmap(int nId, const VCM::CString& strLabel, const VCM::CString& strHelp, ETBImageId nImage);
  // A plain item: the picture plain items carry.
  wxMenuItem* Append(int nId, const VCM::CString& strLabel, const VCM::CString& strHelp);

  // 0 when the menu was built for no window.
  long GetOwnerId() const { return m_nOwnerId; }
  bool HasCheckItems() const { return m_bCheckItems; }
  bool HasSaveListItem() const { return m_bSaveListItem; }
  bool IsListMenu() const { return m_bListMenu; }

private:
  bool m_bCheckItems;
  bool m_bSaveListItem;
  bool m_bListMenu;
  long m_nOwnerId;
};

} // namespace VWX
} // namespace KOLVEX
