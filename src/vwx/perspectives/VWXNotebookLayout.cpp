// The notebook's tab-group layout, for a caller that saves and restores it
// under one key per window.

#include "VWXNotebook.h"

#include <wx/config.h>

#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

// A name of "main" reads the key "main PaneInfo"; with another suffix, layouts already saved under
// this one would no longer be found.
wxString PaneInfoKey(const wxString& strName)
{
  return strName + L" PaneInfo";
}

wxAuiPaneInfo DefaultPane()
{
  return wxAuiPaneInfo()
    .Left()
    .BestSize(250, -1)
    .DockFixed(false)
    .Dockable(true)
    .Floatable(true)
    .Movable(true)
    .Resizable(true)
    .PaneBorder(true)
    .CloseButton(true)
    .CaptionVisible(false);
}

// Sizes and proportions are left out on purpose: two windows share a tab group when direction,
// layer, row and position all match.
bool SameDock(const wxAuiPaneInfo& a, const wxAuiPaneInfo& b)
{
  return a.dock_direction == b.dock_direction && a.dock_layer == b.dock_layer && a.dock_row == b.dock_row &&
         a.dock_pos == b.dock_pos;
}

} // namespace

wxString CNotebook::GetPaneInfo(wxWindow* pWindow)
{
  wxAuiPaneInfo* pPane = FindTabGroupPane(pWindow);
  if (pPane == nullptr)
    return wxString();
  // The best size is written into the live pane just before saving, with the tab strip added: a
  // client area of 400 by 300 under a strip of 24 is saved as 400 by 324.
  const wxSize tClient = pWindow->GetClientSize();
  pPane->BestSize(tClient.x, tClient.y + GetTabCtrlHeight());
  return m_mgr.SavePaneInfo(*pPane);
}

void CNotebook::GetWindowPaneInfo(wxConfigBase& config, wxWindow* pWindow, const wxString& strName,
                                  wxWindowList& aWindows, wxAuiPaneInfoArray& aPanes)
{
  wxAuiPaneInfo tPane = DefaultPane();
  tPane.dock_proportion = 100000;
  wxString strSaved;
  if (config.Read(PaneInfoKey(strName), &strSaved))
    m_mgr.LoadPaneInfo(strSaved, tPane);
  aWindows.Append(pWindow);
  aPanes.Add(tPane);
}

bool CNotebook::MovePage(wxWindow* pPage, wxWindow* pTarget, bool bSelect)
{
  const int nPage = pPage != nullptr ? GetPageIndex(pPage) : wxNOT_FOUND;
  if (nPage == wxNOT_FOUND || pTarget == nullptr || GetPageIndex(pTarget) == wxNOT_FOUND || pPage == pTarget)
    return false;
  // Remembered as a window, since removing a page shifts the indexes: with page 2 selected, taking
  // out page 0 makes it page 1.
  wxWindow* pSelected = GetSelection() != wxNOT_FOUND ? GetPage(GetSelection()) : nullptr;
  const wxString strCaption = GetPageText(nPage);
  const wxString strToolTip = GetPageToolTip(nPage);
  const wxBitmap tBitmap = GetPageBitmap(nPage);
  // Kept from the notebook's own handling while it moves.
  TPageInfo info;
  const bool bHasInfo = GetPageInfo(pPage, info);
  if (!RemovePage(nPage))
    return false;
  InsertPage(pTarget, pPage, strCaption, strToolTip, bSelect, tBitmap);
  if (bHasInfo)
    SetPageInfo(pPage, info);
  if (pSelected != nullptr)
    SelectWindow(pSelected);
  return true;
}

void CNotebook::InitialiseLayout(wxConfigBase& config, const wxWindowList& aWindows, const wxArrayString& astrNames)
{
  wxWindowList aKept;
  wxAuiPaneInfoArray aPanes;
  size_t nName = 0;
  for (wxWindowList::const_iterator it = aWindows.begin(); it != aWindows.end() && nName < astrNames.GetCount();
       ++it, ++nName)
    GetWindowPaneInfo(config, *it, astrNames[nName], aKept, aPanes);
  // A saved direction outside the four sides becomes left before any docks are compared.
  for (size_t i = 0; i < aPanes.GetCount(); ++i)
  {
    const int nDock = aPanes[i].dock_direction;
    if (nDock != wxAUI_DOCK_TOP && nDock != wxAUI_DOCK_RIGHT && nDock != wxAUI_DOCK_BOTTOM && nDock != wxAUI_DOCK_LEFT)
      aPanes[i].dock_direction = wxAUI_DOCK_LEFT;
  }
  std::vector<wxWindow*> aGroups;
  std::vector<size_t> aGroupPanes;
  size_t nIndex = 0;
  // The first window of each dock splits off and leads a group; later ones with the same dock move
  // in beside it. With A and C saved left and B right, A and B split, C joins A, and aGroupPanes
  // holds 0 and 1.
  for (wxWindowList::iterator it = aKept.begin(); it != aKept.end(); ++it, ++nIndex)
  {
    bool bJoined = false;
    for (size_t g = 0; g < aGroups.size() && !bJoined; ++g)
    {
      if (SameDock(aPanes[aGroupPanes[g]], aPanes[nIndex]))
        bJoined = MovePage(*it, aGroups[g], false);
    }
    if (bJoined)
      continue;
    const int nPage = GetPageIndex(*it);
    if (nPage == wxNOT_FOUND)
      continue;
    Split(nPage, wxRIGHT);
    aGroups.push_back(*it);
    aGroupPanes.push_back(nIndex);
  }
  for (size_t g = 0; g < aGroups.size(); ++g)
  {
    wxAuiPaneInfo* pPane = FindTabGroupPane(aGroups[g]);
    if (pPane == nullptr)
      continue;
    // Changes are tried on a copy, so a pane that fails IsOk keeps its former values. SafeSet
    // keeps the live pane's window and state flags, so the saved data does not undo
    // Resizable(false).
    wxAuiPaneInfo tFixed = *pPane;
    tFixed.Resizable(false);
    if (tFixed.IsOk())
      *pPane = tFixed;
    wxAuiPaneInfo tSaved = *pPane;
    tSaved.SafeSet(aPanes[aGroupPanes[g]]);
    if (tSaved.IsOk())
      *pPane = tSaved;
  }
  m_mgr.Update();
}

} // namespace VWX
} // namespace KOLVEX
