/*
 * Builds the rows of one side and passes on to its compare window what both sides must do
 * together. m_curFolder is where new rows go: AddFolder moves it down and CloseFolder back up,
 * while in flat mode the open folders are kept in m_folderPath and joined into the file labels.
 * m_inSync tells who started a change: while it is down, selections, expansions and scroll bar
 * changes are reported to the window; while it is up, they came from there and are not reported
 * again.
 */
#include "VWCCompareTree.h"

#include "VWCCompareTreeWnd.h"
#include "VWXCommonMenu.h"
#include "VWXFrame.h"

namespace KOLVEX {
namespace VWC {

namespace {

// Buttons, hidden root, full-row highlight and a simple border.
const long TREE_STYLE = 0x2002801;
// Rows per wheel event, whatever the size of the rotation.
const int WHEEL_LINES = 3;

} // namespace

CCompareTree::CCompareTree(wxWindow* pParent, ICompareTreeWnd* pWnd, bool bLeft)
  : CCompareTreeBase(pParent, TREE_STYLE, TREE_STYLE & 0xffff), m_compareWnd(pWnd), m_left(bLeft)
{
  if (VWX::CFrame* pFrame = VWX::CFrame::GetMainFrame())
    SetImageList(pFrame->GetImageList());
  // With no current folder yet, this row becomes the tree's root. Being typeNone, it makes
  // SetItemType return before it asks the window for a style, while that window is still being
  // constructed.
  AddFolder(0, L"Root", CCompareTreeData::typeNone);
  SetPlainScrollbars(false);
  SetItemHilightColours(true);
  Bind(wxEVT_TREE_SEL_CHANGING, &CCompareTree::OnItemSelecting, this);
  Bind(wxEVT_TREE_ITEM_EXPANDED, &CCompareTree::OnExpand, this);
  Bind(wxEVT_TREE_ITEM_COLLAPSED, &CCompareTree::OnCollapse, this);
  // Bound for the whole range of ids between these two, so the id for the left file must lie
  // within it.
  Bind(wxEVT_UPDATE_UI, &CCompareTree::OnUpdateDiff, this, ID_SHOW_DIFFERENCES, ID_SHOW_RIGHT_FILE);
}

CCompareTree::~CCompareTree() = default;

CCompareTreeData* CCompareTree::DataOf(const wxTreeItemId& item) const
{
  return item.IsOk() ? static_cast<CCompareTreeData*>(GetItemData(item)) : nullptr;
}

// ---- rows

wxTreeItemId CCompareTree::AddItem(int nId, const VCM::CString& strText, TType eType, int nImage, int nSelImage)
{
  const bool bMissing = eType == CCompareTreeData::typeMissing;
  if (m_curFolder.IsOk())
    return AddRow(nId, bMissing ? CLabelStore::TLabel() : Labels().Add(strText), eType, nImage, nSelImage);
  CCompareTreeData* pData = new CCompareTreeData(nId, eType, nSelImage == IMAGE_FOLDER);
  const wxTreeItemId item = bMissing ? AddRoot(wxString(), -1, -1, pData) : AddRoot(strText, nImage, nSelImage, pData);
  SetItemType(item, eType);
  return item;
}

wxTreeItemId CCompareTree::AddRow(int nId, const CLabelStore::TLabel& tLabel, TType eType, int nImage, int nSelImage)
{
  // The folder flag is taken from the image number before a placeholder loses its images, so a
  // missing folder still counts as one and CheckFolder can prune it.
  CCompareTreeData* pData = new CCompareTreeData(nId, eType, nSelImage == IMAGE_FOLDER);
  // A placeholder is blank: no label, no image.
  if (eType == CCompareTreeData::typeMissing)
    nImage = nSelImage = -1;
  const wxTreeItemId item = AppendLabelled(m_curFolder, tLabel, nImage, nSelImage, pData);
  SetItemType(item, eType);
  return item;
}

wxTreeItemId CCompareTree::AddFolder(int nId, const VCM::CString& strName, TType eType)
{
  // Once there is a root, flat mode makes no row for a folder: its name goes on the path and the
  // current folder is returned. Inside src and ui, the file a.cpp is later labelled src/ui/a.cpp.
  if (m_flatMode)
  {
    if (!GetRootItem().IsOk())
      m_curFolder = AddItem(nId, strName, eType, IMAGE_FOLDER, IMAGE_FOLDER);
    else
    {
      m_folderPath.Add(strName);
      m_strFolderText = m_folderPath.GeneratePath(L'/');
    }
    return m_curFolder;
  }
  m_curFolder = AddItem(nId, strName, eType, IMAGE_FOLDER, IMAGE_FOLDER);
  return m_curFolder;
}

wxTreeItemId CCompareTree::AddFile(int nId, const VCM::CString& strName, TType eType)
{
  if (!m_flatMode || m_folderPath.IsEmpty() || !m_curFolder.IsOk())
    return AddItem(nId, strName, eType, IMAGE_FILE, IMAGE_FILE);
  // The folders' path, '/' and the name, joined straight into the store,
  // as the label of every file is made this way.
  const bool bMissing = eType == CCompareTreeData::typeMissing;
  return AddRow(nId, bMissing ? CLabelStore::TLabel() : Labels().Join(m_strFolderText, L'/', strName), eType,
                  IMAGE_FILE, IMAGE_FILE);
}

// Rebuilds the path without its last segment: src/ui becomes src, and a single segment leaves it
// empty. The text is made anew with it, as AddFile builds its labels from that.
void CCompareTree::DropLastFolder()
{
  VCM::CFilePath shorter;
  for (int n = 0; n + 1 < m_folderPath.GetSegmentCount(); ++n)
    shorter.Add(m_folderPath.GetSegment(n));
  m_folderPath = shorter;
  m_strFolderText = m_folderPath.GeneratePath(L'/');
}

void CCompareTree::CloseFolder(TType eType)
{
  if (m_flatMode)
  {
    DropLastFolder();
    return;
  }
  // The type given at closing replaces the one from AddFolder, in the row's look and in its data,
  // which CheckFolder reads later. The root has no parent, so there the current folder stays and
  // further rows still have a place.
  SetItemType(m_curFolder, eType);
  if (CCompareTreeData* pData = DataOf(m_curFolder))
    pData->m_type = eType;
  const wxTreeItemId parent = GetItemParent(m_curFolder);
  if (parent.IsOk())
    m_curFolder = parent;
}

void CCompareTree::SetItemType(const wxTreeItemId& item, TType eType)
{
  if (!item.IsOk() || eType == CCompareTreeData::typeNone)
    return;
  // Types other than these three share the matching style. A kind's style is fetched from the
  // window at its first use and kept for later rows.
  const int nKind = eType == CCompareTreeData::typeChanged || eType == CCompareTreeData::typeAdded ||
                        eType == CCompareTreeData::typeMissing
                      ? eType
                      : CCompareTreeData::typeMatching;
  if (!m_abStyled[nKind])
    FetchStyle(static_cast<TType>(nKind));
  SetItemAttributes(item, &m_aTypeAttrs[nKind]);
  SetItemHilightColour(item, m_aTypeHilight[nKind]);
}

void CCompareTree::FetchStyle(TType eType)
{
  const TCompareRowStyle tStyle = m_compareWnd->GetRowStyle(eType);
  m_aTypeAttrs[eType] = wxItemAttr(tStyle.m_text, tStyle.m_background, tStyle.m_font);
  m_aTypeHilight[eType] = tStyle.m_hilight;
  m_abStyled[eType] = true;
}

void CCompareTree::RefreshStyles()
{
  // Kinds already fetched are read anew; the others are fetched at their first use anyway. The
  // walk over the rows is needed because the highlight colour is set row by row.
  for (int nKind = CCompareTreeData::typeMatching; nKind <= CCompareTreeData::typeAdded; ++nKind)
    if (m_abStyled[nKind])
      FetchStyle(static_cast<TType>(nKind));
  RestoreHilight(GetRootItem());
  SetFlag(GetFlag());
  Refresh();
}

void CCompareTree::RestoreHilight(const wxTreeItemId& parent)
{
  for (wxTreeItemId child = GetFirstChild(parent); child.IsOk(); child = GetNextSibling(child))
  {
    if (const CCompareTreeData* pData = DataOf(child))
      SetItemType(child, pData->m_type);
    RestoreHilight(child);
  }
}

void CCompareTree::SetFlatMode(bool bFlat)
{
  m_flatMode = bFlat;
  if (bFlat)
    SetFlag(GetFlag() & ~long(FLAG_BUTTONS | FLAG_TWIST_BUTTONS));
  else
    SetFlag(GetFlag() | FLAG_BUTTONS);
}

void CCompareTree::SetSelection(const wxTreeItemId& item)
{
  SelectItem(item, wxTreeItemId(), true);
}

// ---- pruning

void CCompareTree::ClearBadFolders(int nMask)
{
  CheckFolder(GetRootItem(), nMask, true);
}

bool CCompareTree::CheckFolder(const wxTreeItemId& item, int nMask, bool bTop)
{
  CCompareTreeData* pData = DataOf(item);
  if (pData == nullptr || !pData->m_folder)
    return false;
  wxTreeItemId child = GetFirstChild(item);
  while (child.IsOk())
  {
    // Taken before the call, which may delete the child.
    const wxTreeItemId next = GetNextSibling(child);
    CheckFolder(child, nMask, false);
    child = next;
  }
  // The root stays even when it is empty, as later rows are added below it.
  if (bTop)
    return false;
  // The bit describes the pair, not the side: a folder new on the right is missing in the left
  // tree and added in the right one, and both give 8. Facing folders are therefore kept or removed
  // together.
  int nBit = 1;
  switch (pData->m_type)
  {
  case CCompareTreeData::typeChanged:
    nBit = 2;
    break;
  case CCompareTreeData::typeAdded:
    nBit = m_left ? 4 : 8;
    break;
  case CCompareTreeData::typeMissing:
    nBit = m_left ? 8 : 4;
    break;
  default:
    break;
  }
  // The children have been pruned by now, so a folder that held nothing but removed folders counts
  // as empty and goes too.
  if ((nMask & nBit) != 0 || HasChildren(item))
    return false;
  Delete(item);
  return true;
}

// ---- the selected row

CCompareTreeData* CCompareTree::GetSelectedData() const
{
  wxArrayTreeItemIds aSelected;
  if (GetSelections(aSelected) == 0)
    return nullptr;
  return DataOf(aSelected[0]);
}

bool CCompareTree::GetSelectedFileData(int& nId, VCM::CFilePath& path) const
{
  wxArrayTreeItemIds aSelected;
  if (GetSelections(aSelected) == 0)
    return false;
  const wxTreeItemId item = aSelected[0];
  const CCompareTreeData* pData = DataOf(item);
  if (pData == nullptr)
    return false;
  // Set before the test, so the caller gets the number of a folder or placeholder too, although
  // the answer is false and the path is left as it was.
  nId = pData->m_id;
  if (pData->m_folder || pData->m_type == CCompareTreeData::typeMissing)
    return false;
  if (m_flatMode)
    return path.Parse(GetItemText(item), -1, false);
  // Built upwards from the file, with the parents put in front: a.cpp, ui/a.cpp, src/ui/a.cpp. The
  // root's label is not part of the path.
  path = VCM::CFilePath();
  path.Add(GetItemText(item));
  for (wxTreeItemId parent = GetItemParent(item); parent.IsOk() && parent != GetRootItem();
       parent = GetItemParent(parent))
  {
    VCM::CFilePath head;
    head.Add(GetItemText(parent));
    path.Prepend(head);
  }
  return true;
}

// ---- staying in step

int CCompareTree::GetScrollPos(int nOrient) const
{
  return m_compareWnd->GetScrollPos(nOrient);
}

void CCompareTree::SetScrollbars(int nPpuX, int nPpuY, int nUnitsX, int nUnitsY, int nPosX, int nPosY, bool bNoRefresh)
{
  // With the flag down the request goes to the window, which raises it on both trees and calls
  // this again, so that the base class then acts.
  if (m_inSync)
    CCompareTreeBase::SetScrollbars(nPpuX, nPpuY, nUnitsX, nUnitsY, nPosX, nPosY, bNoRefresh);
  else
    m_compareWnd->SetScrollbars(this, nPpuX, nPpuY, nUnitsX, nUnitsY, nPosX, nPosY, bNoRefresh);
}

void CCompareTree::OnItemSelecting(wxTreeEvent& event)
{
  if (!event.GetItem().IsOk() || m_inSync)
    return;
  m_compareWnd->OnItemSelected(this, DataOf(event.GetItem()));
  // The window has already selected the row and its twin, so the toolkit must not go on to select
  // it again.
  event.Veto();
}

void CCompareTree::OnExpand(wxTreeEvent& event)
{
  event.Skip();
  if (event.GetItem().IsOk() && !m_inSync)
    m_compareWnd->OnItemExpanded(this, DataOf(event.GetItem()));
}

void CCompareTree::OnCollapse(wxTreeEvent& event)
{
  event.Skip();
  if (event.GetItem().IsOk() && !m_inSync)
    m_compareWnd->OnItemCollapsed(this, DataOf(event.GetItem()));
}

void CCompareTree::OnMouse(wxMouseEvent& event)
{
  if (event.GetEventType() != wxEVT_MOUSEWHEEL)
  {
    CCompareTreeBase::OnMouse(event);
    return;
  }
  m_compareWnd->ScrollBy(event.GetWheelRotation() > 0 ? -WHEEL_LINES : WHEEL_LINES, ICompareTreeWnd::scrollLines);
}

void CCompareTree::OnChar(wxKeyEvent& event)
{
  const int nKey = event.GetKeyCode();
  if (nKey == WXK_PAGEUP || nKey == WXK_NUMPAD_PAGEUP)
    m_compareWnd->ScrollBy(-1, ICompareTreeWnd::scrollPages);
  else if (nKey == WXK_PAGEDOWN || nKey == WXK_NUMPAD_PAGEDOWN)
    m_compareWnd->ScrollBy(1, ICompareTreeWnd::scrollPages);
  else
    CCompareTreeBase::OnChar(event);
}

// ---- the context menu and the double click

wxTreeItemId CCompareTree::RowAt(const wxMouseEvent& event)
{
  int nFlags = 0;
  // Mouse positions count from the corner of the visible part, rows from the top of the list, so
  // the scroll offset is worked in first.
  return HitTestLogical(CalcUnscrolledPosition(event.GetPosition()), nFlags);
}

void CCompareTree::OnRightDown(wxMouseEvent& event)
{
  CCompareTreeBase::OnMouse(event);
  const CCompareTreeData* pData = DataOf(RowAt(event));
  if (pData == nullptr || pData->m_folder || pData->m_type == CCompareTreeData::typeMissing)
    return;
  VWX::CCommonMenu tMenu(this, false, false, false);
  tMenu.Append(ID_SHOW_DIFFERENCES, L"Show Differences", VCM::CString());
  tMenu.Append(ID_SHOW_LEFT_FILE, L"Show Left File", VCM::CString());
  tMenu.Append(ID_SHOW_RIGHT_FILE, L"Show Right File", VCM::CString());
  const bool bAdded = pData->m_type == CCompareTreeData::typeAdded;
  // A file added on one side has no counterpart, so in the right tree the left entry is disabled
  // for it, and the other way round. OnUpdateDiff hands the two flags to the menu entries.
  m_leftFileEnabled = bAdded ? m_left : true;
  m_rightFileEnabled = bAdded ? !m_left : true;
  if (m_fnShowMenu)
    m_fnShowMenu(tMenu);
  else if (VWX::CFrame* pFrame = VWX::CFrame::GetMainFrame())
    pFrame->PopupMenu(tMenu);
}

void CCompareTree::OnUpdateDiff(wxUpdateUIEvent& event)
{
  if (event.GetId() == ID_SHOW_LEFT_FILE)
    event.Enable(m_leftFileEnabled);
  else if (event.GetId() == ID_SHOW_RIGHT_FILE)
    event.Enable(m_rightFileEnabled);
  else
    event.Enable(true);
}

void CCompareTree::OnLeftDClick(wxMouseEvent& event)
{
  CCompareTreeBase::OnMouse(event);
  const CCompareTreeData* pData = DataOf(RowAt(event));
  if (pData == nullptr || pData->m_folder || pData->m_type == CCompareTreeData::typeMissing)
    return;
  // The same command as the menu's Show Differences. Being a command event, it travels up through
  // the parent windows until one handles it.
  wxCommandEvent command(wxEVT_MENU, ID_SHOW_DIFFERENCES);
  command.SetEventObject(this);
  HandleWindowEvent(command);
}

} // namespace VWC
} // namespace KOLVEX
