/*
 * Builds a context menu in stages. The constructor adds the fixed opening commands, the caller
 * appends its own items, and Finalise then adds the edit commands, prunes what the selection
 * cannot do and tidies the separators. Pruning asks the parent, the node or the tree view about
 * each command by its id, so an item's id decides both its action and whether it survives.
 * Finalise belongs at the end and runs once per menu: items added later are not pruned, and a
 * second call would add the edit items again.
 */
#include "VWXCommonMenu.h"

#include "VWXMainFrame.h"
#include "VWXTreeView.h"

#include <wx/imaglist.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

enum : int
{
  ID_NEW = 20118,
  ID_OPEN = 20126,
  ID_OPEN_NEW_TAB = 20127,
  ID_OPEN_NEW_WINDOW = 20128,
  ID_SAVE_LIST_AS = 20144,
  ID_PROPERTIES = 20164,
  ID_DELETE = 20166,
  ID_COPY = 20171,
  ID_CHECK = 20201,
  ID_UNCHECK = 20202,
  ID_ADVANCED = 20210,
  ID_PASTE = 20300,
  ID_CUT = 20301,
  ID_PERSISTENT_FIRST = 20001,
  ID_PERSISTENT_LAST = 20099
};

// The picture is set before the item is appended, since some platforms ignore a picture given to
// an item already in a menu. An invalid bitmap leaves the item with text alone.
wxMenuItem* WithBitmap(wxMenuItem* pItem, const wxBitmap& tBitmap)
{
  if (tBitmap.IsOk())
    pItem->SetBitmap(tBitmap);
  return pItem;
}

// Without a main frame this gives an invalid bitmap, which WithBitmap then leaves out, so menus
// can be built with no frame present.
wxBitmap SmallToolbarBitmap(ETBImageId nImage)
{
  CFrameBase* pFrame = GetMainFrameBase();
  return pFrame != nullptr ? pFrame->GetToolbarBitmap(nImage) : wxBitmap();
}

wxBitmap NodeBitmap(EImageId nImage)
{
  CFrameBase* pFrame = GetMainFrameBase();
  wxImageList* pImages = pFrame != nullptr ? pFrame->GetImageList() : nullptr;
  // Valid picture numbers run from 0 to the count less one: with 40 pictures, 39 is fetched and 40
  // gives an invalid bitmap.
  if (pImages == nullptr || nImage < 0 || nImage >= pImages->GetImageCount())
    return wxBitmap();
  return pImages->GetBitmap(nImage);
}

} // namespace

// The owner is kept as a window id, not as a pointer, so the menu never holds a pointer to a
// window that may be gone.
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
  return pMenu->Append(WithBitmap(pItem, SmallToolbarBitmap(nImage)));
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

wxMenuItem* CCommonMenu::Append(int nId, const VCM::CString& strLabel, wxMenu* pSubMenu, const VCM::CString& strHelp)
{
  wxMenuItem* pItem = new wxMenuItem(this, nId, strLabel, strHelp, wxITEM_NORMAL, pSubMenu);
  // The base class is named because the overloads declared here hide its own Append functions.
  return wxMenu::Append(WithBitmap(pItem, SmallToolbarBitmap(TBIMG_PLAIN)));
}

wxMenuItem* CCommonMenu::Append(wxMenuItem* pItem)
{
  return wxMenu::Append(pItem);
}

wxMenuItem* CCommonMenu::AppendTreeBitmap(wxMenu* pMenu, int nId, const VCM::CString& strLabel,
                                          const VCM::CString& strHelp, EImageId nImage)
{
  wxMenuItem* pItem = new wxMenuItem(pMenu, nId, strLabel, strHelp, wxITEM_NORMAL);
  return pMenu->Append(WithBitmap(pItem, NodeBitmap(nImage)));
}

wxMenuItem* CCommonMenu::AppendTreeBitmap(int nId, const VCM::CString& strLabel, const VCM::CString& strHelp,
                                          EImageId nImage)
{
  return AppendTreeBitmap(this, nId, strLabel, strHelp, nImage);
}

// Persistent items skip the question to the nodes. Cut, Copy and Paste are not among them, so they
// stay only if the selection supports them; Properties and Delete stay whatever the nodes answer.
bool CCommonMenu::IsPersistentMenuItem(int nId)
{
  if (nId >= ID_PERSISTENT_FIRST && nId <= ID_PERSISTENT_LAST)
    return true;
  switch (nId)
  {
    case ID_NEW:
    case ID_OPEN:
    case ID_OPEN_NEW_TAB:
    case ID_OPEN_NEW_WINDOW:
    case ID_SAVE_LIST_AS:
    case ID_PROPERTIES:
    case ID_DELETE:
    case ID_CHECK:
    case ID_UNCHECK:
      return true;
    default:
      return false;
  }
}

wxMenu* CCommonMenu::GetEditTarget()
{
  // FindItem looks through submenus as well, so the Advanced item is found at any depth. One
  // without a submenu does not count.
  wxMenuItem* pAdvanced = FindItem(ID_ADVANCED);
  if (pAdvanced != nullptr && pAdvanced->GetSubMenu() != nullptr)
    return pAdvanced->GetSubMenu();
  return this;
}

void CCommonMenu::Finalise(CNodePtr node, CNodePtr parent, CTreeView* pTreeView)
{
  // The array starts empty and gets this one node. A null node is added too; the pruning then
  // stops at once and leaves the items as they are.
  VCM::CArray<CNodePtr> aSelection(0);
  aSelection.Add(node);
  Finalise(aSelection, parent, pTreeView);
}

// What is added after the pruning is never pruned: Check, Uncheck and Save
// List As do not depend on what the nodes answer.
void CCommonMenu::Finalise(const VCM::CArray<CNodePtr>& aSelection, CNodePtr parent, CTreeView* pTreeView)
{
  // The target is looked up once and used again for Save List As, so that item lands beside the
  // edit commands. When the target is this menu, the two separators added below stand next to each
  // other until the final tidying.
  wxMenu* pEditTarget = GetEditTarget();
  AppendBitmap(pEditTarget, ID_CUT, L"Cut", L"Cut the selected item(s)", TBIMG_CUT);
  AppendBitmap(pEditTarget, ID_COPY, L"Copy", L"Copy the selected item(s)", TBIMG_COPY);
  AppendBitmap(pEditTarget, ID_PASTE, L"Paste", L"Paste the items from the clipboard", TBIMG_PASTE);
  pEditTarget->AppendSeparator();
  AppendSeparator();
  AppendBitmap(ID_PROPERTIES, L"&Properties", L"Properties", TBIMG_PROPERTIES);
  AppendBitmap(ID_DELETE, L"&Delete", L"Delete the selected item", TBIMG_DELETE);
  RemoveDisabledMenuItems(this, aSelection, parent, pTreeView);
  if (m_bCheckItems)
  {
    AppendSeparator();
    AppendBitmap(ID_CHECK, L"Check", L"Check all the selected items", TBIMG_PLAIN);
    AppendBitmap(ID_UNCHECK, L"Uncheck", L"Uncheck all the selected items", TBIMG_PLAIN);
  }
  if (m_bSaveListItem)
  {
    pEditTarget->AppendSeparator();
    AppendBitmap(pEditTarget, ID_SAVE_LIST_AS, L"Sa&ve List As", L"Save the list to a specified file",
                 TBIMG_SAVE_LIST_AS);
  }
  // This runs last because pruning can leave separators side by side and submenus empty.
  RemoveRedundantSeperators(this);
}

// The parent speaks for its children first; the node is asked only when
// the parent did not enable the command.
bool CCommonMenu::IsEnabledForSelection(int nId, const VCM::CArray<CNodePtr>& aSelection, CNodePtr parent,
                                        CTreeView* pTreeView) const
{
  const unsigned int nCommand = static_cast<unsigned int>(nId);
  // For several items only the parent can answer, and without a parent the command counts as
  // disabled. Neither the tree view nor the single nodes are asked.
  if (aSelection.GetCount() > 1)
    return parent && parent->OnListMultiUpdateUI(nCommand, aSelection);
  CNodePtr node = aSelection[0];
  if (m_bListMenu)
    return (parent && parent->OnChildListUpdateUI(nCommand, node)) || node->OnListUpdateUI(nCommand);
  // A tree view answers alone: its result is final, even when the parent or the node would have
  // enabled the command.
  if (pTreeView != nullptr)
    return pTreeView->UpdateUI(node, nCommand);
  return (parent && parent->OnChildTreeUpdateUI(nCommand, node)) || node->OnTreeUpdateUI(nCommand);
}

void CCommonMenu::RemoveDisabledMenuItems(wxMenu* pMenu, const VCM::CArray<CNodePtr>& aSelection, CNodePtr parent,
                                          CTreeView* pTreeView)
{
  // With no selection, or a null first node, there is nobody to ask, so nothing is pruned. This
  // also guards the use of the first node in IsEnabledForSelection.
  if (pMenu == nullptr || aSelection.GetCount() == 0 || !aSelection[0])
    return;
  // Deleting while walking would move the walk; the ids are collected and
  // deleted afterwards.
  std::vector<int> aRemove;
  for (wxMenuItem* pItem : pMenu->GetMenuItems())
  {
    // A submenu item is not tested itself, only its contents are. If they all go,
    // RemoveRedundantSeperators removes the empty submenu.
    if (pItem->GetSubMenu() != nullptr)
      RemoveDisabledMenuItems(pItem->GetSubMenu(), aSelection, parent, pTreeView);
    else if (!pItem->IsSeparator() && !IsPersistentMenuItem(pItem->GetId()) &&
             !IsEnabledForSelection(pItem->GetId(), aSelection, parent, pTreeView))
    {
      if (std::find(m_aKeptGreyed.begin(), m_aKeptGreyed.end(), pItem->GetId()) != m_aKeptGreyed.end())
        pItem->Enable(false);
      else
        aRemove.push_back(pItem->GetId());
    }
  }
  for (int nId : aRemove)
  {
    // The search covers this menu alone, as the recursion has dealt with the submenus. Destroying
    // an item invalidates the walk, hence the break; an id collected twice is searched for twice,
    // so both items go.
    for (wxMenuItem* pItem : pMenu->GetMenuItems())
    {
      if (pItem->GetId() == nId && pItem->GetSubMenu() == nullptr && !pItem->IsSeparator())
      {
        pMenu->Destroy(pItem);
        break;
      }
    }
  }
}

void CCommonMenu::RemoveRedundantSeperators(wxMenu* pMenu)
{
  if (pMenu == nullptr)
    return;
  std::vector<wxMenuItem*> aRemove;
  // True when something worth separating has come since the last separator kept. For "sep, A, sep,
  // sep, B, sep" the first and third separators are collected, and the last is left to the loop at
  // the end.
  bool bSeenItem = false;
  for (wxMenuItem* pItem : pMenu->GetMenuItems())
  {
    if (wxMenu* pSubMenu = pItem->GetSubMenu())
    {
      // The submenu is tidied before its items are counted, since one holding only separators
      // becomes empty by it. An emptied submenu does not set the flag, so separators on both sides
      // of it shrink to one.
      RemoveRedundantSeperators(pSubMenu);
      if (pSubMenu->GetMenuItemCount() == 0)
        aRemove.push_back(pItem);
      else
        bSeenItem = true;
    }
    else if (pItem->IsSeparator())
    {
      if (bSeenItem)
        bSeenItem = false;
      else
        aRemove.push_back(pItem);
    }
    else
      bSeenItem = true;
  }
  // Destroying a submenu's item deletes the submenu with it. Each item was collected at most once,
  // so none is destroyed twice.
  for (wxMenuItem* pItem : aRemove)
    pMenu->Destroy(pItem);
  // The walk keeps a separator before it knows whether an item follows, so a trailing one is
  // removed here. The count is tested first because the menu may be empty.
  while (pMenu->GetMenuItemCount() > 0 && pMenu->FindItemByPosition(pMenu->GetMenuItemCount() - 1)->IsSeparator())
    pMenu->Destroy(pMenu->FindItemByPosition(pMenu->GetMenuItemCount() - 1));
}

} // namespace VWX
} // namespace KOLVEX
