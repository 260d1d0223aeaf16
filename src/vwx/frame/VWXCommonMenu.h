#pragma once
// The context menu of the node views and of a few controls. It starts with
// the fixed New and Open items and a separator, and carries the window it
// was built for, so that the main frame hands the chosen command to that
// window even when another one has the focus.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWXImageFactory.h"
#include "VWXNodePtr.h"

#include <wx/menu.h>

#include <vector>

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CTreeView;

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
  // A submenu item with the plain picture.
  wxMenuItem* Append(int nId, const VCM::CString& strLabel, wxMenu* pSubMenu, const VCM::CString& strHelp);
  wxMenuItem* Append(wxMenuItem* pItem);
  // Items with the node picture of the frame's image list.
  wxMenuItem* AppendTreeBitmap(wxMenu* pMenu, int nId, const VCM::CString& strLabel, const VCM::CString& strHelp,
                               EImageId nImage);
  wxMenuItem* AppendTreeBitmap(int nId, const VCM::CString& strLabel, const VCM::CString& strHelp, EImageId nImage);

  // Adds the edit, Properties and Delete items and keeps only what the
  // selection can do: items the nodes would show greyed are removed,
  // except the persistent ones and those kept greyed. The parent is the node whose children are
  // shown, the tree view the one the menu came from; either may be null.
  void Finalise(const VCM::CArray<CNodePtr>& aSelection, CNodePtr parent, CTreeView* pTreeView);
  void Finalise(CNodePtr node, CNodePtr parent, CTreeView* pTreeView);
  // An item that stays in the menu, greyed, when the selection cannot do
  // it, so that the user sees the command exists but does not apply here.
  void KeepGreyed(int nId) { m_aKeptGreyed.push_back(nId); }
  void RemoveDisabledMenuItems(wxMenu* pMenu, const VCM::CArray<CNodePtr>& aSelection, CNodePtr parent,
                               CTreeView* pTreeView);
  // No leading, doubled or trailing separator and no empty submenu is left,
  // in the menu or below it.
  void RemoveRedundantSeperators(wxMenu* pMenu);
  static bool IsPersistentMenuItem(int nId);

  // 0 when the menu was built for no window.
  long GetOwnerId() const { return m_nOwnerId; }
  bool HasCheckItems() const { return m_bCheckItems; }
  bool HasSaveListItem() const { return m_bSaveListItem; }
  bool IsListMenu() const { return m_bListMenu; }

private:
  // The submenu of the "Advanced" item when a node added one, else this
  // menu.
  wxMenu* GetEditTarget();
  bool IsEnabledForSelection(int nId, const VCM::CArray<CNodePtr>& aSelection, CNodePtr parent,
                             CTreeView* pTreeView) const;

  bool m_bCheckItems;
  bool m_bSaveListItem;
  bool m_bListMenu;
  long m_nOwnerId;
  std::vector<int> m_aKeptGreyed;
};

} // namespace VWX
} // namespace KOLVEX
