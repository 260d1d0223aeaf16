/*
 * Turns tree clicks and menu commands into calls on the canvas, and rebuilds or extends the tree
 * when the canvas asks through IControlTree. The two sides are linked both ways: an item's data
 * points at its control, and the control keeps its item id. Command handlers read the canvas's
 * selected control, not the tree's own selection, so a click has to pass through OnItemSelected
 * before a command can act on the clicked item. The table atAddEntries ties an "Add" command to
 * its label and control kind, and serves menu building, enabling and execution alike.
 */
#include "VWEDisplayTree.h"

#include "VWEDesignerClient.h"
#include "VWEDisplayPanel.h"
#include "VWEFrame.h"

#include <wx/menu.h>

#include <iterator>

namespace KOLVEX {
namespace VWE {

namespace {

// A null label marks a row that is there only to be looked up by command id.
struct TAddEntry
{
  int nId;
  const wchar_t* pszLabel;
  CCtrlBase::TCtrlType eKind;
  // False for History and Files: a new control of these kinds keeps the name it was created with,
  // and its label is tested as ctrlForeign.
  bool bDefaultName;
};

// One row per command from ID_ADD_VERTICAL_SIZER on; the unnamed
// placeholder has no menu entry.
const TAddEntry atAddEntries[] = {
  {CDisplayTree::ID_ADD_VERTICAL_SIZER, L"Vertical Sizer", CCtrlBase::ctrlVerticalSizer, true},
  {CDisplayTree::ID_ADD_HORIZONTAL_SIZER, L"Horizontal Sizer", CCtrlBase::ctrlHorizontalSizer, true},
  {CDisplayTree::ID_ADD_FLEXGRID_SIZER, L"FlexGrid Sizer", CCtrlBase::ctrlFlexGridSizer, true},
  {CDisplayTree::ID_ADD_STATIC_TEXT, L"Static Text", CCtrlBase::ctrlStaticText, true},
  {CDisplayTree::ID_ADD_TEXT_CTRL, L"Edit Control", CCtrlBase::ctrlTextCtrl, true},
  {CDisplayTree::ID_ADD_RICH_TEXT_CTRL, L"Rich Text Control", CCtrlBase::ctrlRichTextCtrl, true},
  {CDisplayTree::ID_ADD_HYPERLINK, L"Hyperlink Control", CCtrlBase::ctrlHyperLink, true},
  {CDisplayTree::ID_ADD_PANEL, L"Panel", CCtrlBase::ctrlPanel, true},
  {CDisplayTree::ID_ADD_NOTEBOOK, L"Notebook", CCtrlBase::ctrlNotebook, true},
  {CDisplayTree::ID_ADD_CHECKBOX, L"CheckBox", CCtrlBase::ctrlCheckBox, true},
  {CDisplayTree::ID_ADD_LIST_CTRL, L"ListCtrl", CCtrlBase::ctrlListCtrl, true},
  {CDisplayTree::ID_ADD_BUTTON, L"Button", CCtrlBase::ctrlButton, true},
  {CDisplayTree::ID_ADD_DATE, L"Date", CCtrlBase::ctrlDatePicker, true},
  {CDisplayTree::ID_ADD_FOREIGN, nullptr, CCtrlBase::ctrlForeign, true},
  {CDisplayTree::ID_ADD_COMBOBOX, L"ComboBox", CCtrlBase::ctrlComboBox, true},
  {CDisplayTree::ID_ADD_HISTORY, L"History", CCtrlBase::ctrlForeignHistory, false},
  {CDisplayTree::ID_ADD_FILES, L"Files", CCtrlBase::ctrlForeignFiles, false},
};

// The order here is the order in the submenu.
const int anSizerIds[] = {CDisplayTree::ID_ADD_VERTICAL_SIZER, CDisplayTree::ID_ADD_HORIZONTAL_SIZER,
                          CDisplayTree::ID_ADD_FLEXGRID_SIZER};
// Also in menu order, which differs from the table's: ComboBox stands before Date. ID_ADD_FOREIGN
// stays out because its row has no label to show.
const int anControlIds[] = {CDisplayTree::ID_ADD_STATIC_TEXT,  CDisplayTree::ID_ADD_TEXT_CTRL,
                            CDisplayTree::ID_ADD_RICH_TEXT_CTRL, CDisplayTree::ID_ADD_HYPERLINK,
                            CDisplayTree::ID_ADD_PANEL,         CDisplayTree::ID_ADD_NOTEBOOK,
                            CDisplayTree::ID_ADD_CHECKBOX,      CDisplayTree::ID_ADD_LIST_CTRL,
                            CDisplayTree::ID_ADD_BUTTON,        CDisplayTree::ID_ADD_COMBOBOX,
                            CDisplayTree::ID_ADD_DATE,          CDisplayTree::ID_ADD_HISTORY,
                            CDisplayTree::ID_ADD_FILES};

// Null for an id without a row. ID_ADD_FIRST (20221) and ID_ADD_LAST (20239) are such ids,
// although the event table's range includes them.
const TAddEntry* FindAddEntry(int nId)
{
  for (const TAddEntry& tEntry : atAddEntries)
    if (tEntry.nId == nId)
      return &tEntry;
  return nullptr;
}

// The placeholders are tested as the unnamed one for their labels.
CCtrlBase::TCtrlType LabelKind(const TAddEntry& tEntry)
{
  return tEntry.bDefaultName ? tEntry.eKind : CCtrlBase::ctrlForeign;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CDisplayTree, wxTreeCtrl)
  EVT_TREE_SEL_CHANGED(wxID_ANY, CDisplayTree::OnItemSelected)
  EVT_RIGHT_DOWN(CDisplayTree::OnRightDown)
  EVT_CONTEXT_MENU(CDisplayTree::OnContextMenu)
  EVT_MENU_RANGE(CDisplayTree::ID_ADD_FIRST, CDisplayTree::ID_ADD_LAST, CDisplayTree::OnMenuSelection)
  EVT_MENU(CDisplayTree::ID_DELETE, CDisplayTree::OnDeleteCtrl)
  EVT_MENU(CDisplayTree::ID_PROPERTIES, CDisplayTree::OnProperties)
  EVT_MENU(CDisplayTree::ID_CUT, CDisplayTree::OnCut)
  EVT_MENU_RANGE(CDisplayTree::ID_PASTE_CHILD, CDisplayTree::ID_PASTE_NEXT, CDisplayTree::OnPaste)
  EVT_UPDATE_UI(CDisplayTree::ID_CUT, CDisplayTree::OnUpdateIfNotTopLevel)
  EVT_UPDATE_UI(CDisplayTree::ID_PROPERTIES, CDisplayTree::OnUpdateIfCanEdit)
  EVT_UPDATE_UI_RANGE(CDisplayTree::ID_ADD_FIRST, CDisplayTree::ID_ADD_LAST, CDisplayTree::OnUpdateIfCanBeUsedToAdd)
  EVT_UPDATE_UI(CDisplayTree::ID_PASTE_CHILD, CDisplayTree::OnUpdateIfCanPasteChild)
  EVT_UPDATE_UI_RANGE(CDisplayTree::ID_PASTE_PREVIOUS, CDisplayTree::ID_PASTE_NEXT, CDisplayTree::OnUpdateIfCanPasteSibling)
  EVT_UPDATE_UI(CDisplayTree::ID_DELETE, CDisplayTree::OnUpdateIfSelected)
  EVT_MENU(CDisplayTree::ID_NEW, CDisplayTree::OnUnanswered)
  EVT_MENU_RANGE(CDisplayTree::ID_OPEN, CDisplayTree::ID_OPEN_NEW_WINDOW, CDisplayTree::OnUnanswered)
  EVT_MENU(CDisplayTree::ID_COPY, CDisplayTree::OnUnanswered)
  EVT_MENU(CDisplayTree::ID_PASTE, CDisplayTree::OnUnanswered)
  EVT_UPDATE_UI(CDisplayTree::ID_NEW, CDisplayTree::OnUpdateUnanswered)
  EVT_UPDATE_UI_RANGE(CDisplayTree::ID_OPEN, CDisplayTree::ID_OPEN_NEW_WINDOW, CDisplayTree::OnUpdateUnanswered)
  EVT_UPDATE_UI(CDisplayTree::ID_COPY, CDisplayTree::OnUpdateUnanswered)
  EVT_UPDATE_UI(CDisplayTree::ID_PASTE, CDisplayTree::OnUpdateUnanswered)
wxEND_EVENT_TABLE()
// clang-format on

// The images come with the client (CFrame::SetClient).
CDisplayTree::CDisplayTree(wxWindow* pParent, CFrame* pFrame)
  : wxTreeCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS | wxTR_NO_LINES),
    m_pFrame(pFrame)
{
}

CDisplayTree::~CDisplayTree() {}

CDisplayPanel* CDisplayTree::GetCanvas() const
{
  return m_pFrame != nullptr ? m_pFrame->m_pDisplayPanel : nullptr;
}

// Null without a frame or canvas, so a non-null result also proves that both exist. The handlers
// rely on this when they check only the selection and then use the canvas or m_pFrame.
CCtrlBase* CDisplayTree::GetSelectedCtrl() const
{
  CDisplayPanel* pCanvas = GetCanvas();
  return pCanvas != nullptr ? pCanvas->GetSelectedCtrl() : nullptr;
}

CCtrlBase* CDisplayTree::GetItemCtrl(const wxTreeItemId& tItem) const
{
  if (!tItem.IsOk())
    return nullptr;
  // The cast holds because InsertCtrl gives its items a CDisplayTreeData; an item added any other
  // way would break it.
  CDisplayTreeData* pData = static_cast<CDisplayTreeData*>(GetItemData(tItem));
  return pData != nullptr ? pData->m_pCtrl : nullptr;
}

// Rebuilds from nothing, since a wxTreeCtrl takes only one root. The controls get new item ids on
// the way, replacing those that DeleteAllItems made stale.
void CDisplayTree::Populate()
{
  DeleteAllItems();
  CDisplayPanel* pCanvas = GetCanvas();
  if (pCanvas != nullptr && pCanvas->m_pRootCtrl != nullptr)
    InsertCtrl(wxTreeItemId(), pCanvas->m_pRootCtrl, wxTreeItemId(), false);
}

// Adds the control and, by recursion, its whole subtree. An invalid tParent makes it the root;
// otherwise a valid tPrevious decides the place and bFirst is ignored, and without one bFirst
// chooses between the front and the end.
wxTreeItemId CDisplayTree::InsertCtrl(const wxTreeItemId& tParent, CCtrlBase* pCtrl, const wxTreeItemId& tPrevious,
                                      bool bFirst)
{
  CDisplayTreeData* pData = new CDisplayTreeData(pCtrl);
  const int nImage = static_cast<int>(pCtrl->GetTreeImage());
  const wxString strText = pCtrl->GetTreeText();
  wxTreeItemId tItem;
  if (!tParent.IsOk())
    tItem = AddRoot(strText, nImage, -1, pData);
  else if (tPrevious.IsOk())
    tItem = wxTreeCtrl::InsertItem(tParent, tPrevious, strText, nImage, -1, pData);
  else if (bFirst)
    tItem = PrependItem(tParent, strText, nImage, -1, pData);
  else
    tItem = AppendItem(tParent, strText, nImage, -1, pData);
  if (!tItem.IsOk())
    return tItem;
  // The link back from control to item, which SetSelection here and the canvas's RemoveTreeItems
  // need to find the item.
  pCtrl->SetTreeItem(tItem);
  int nPos = 0;
  // Children are appended one after another, so the items keep the order of the controls.
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
    InsertCtrl(tItem, pChild, wxTreeItemId(), false);
  // Expanding waits until the new item is in place, because a parent without children has nothing
  // to open.
  if (tParent.IsOk())
    Expand(tParent);
  if (ItemHasChildren(tItem))
    Expand(tItem);
  return tItem;
}

// Searches depth first, testing an item before its children, and returns the first match. The
// cookie is local to each call, so a nested search does not disturb the walk of the level above.
CCtrlBase* CDisplayTree::CheckNodeForCtrl(int32_t nCtrlId, const wxTreeItemId& tItem)
{
  CCtrlBase* pCtrl = GetItemCtrl(tItem);
  if (pCtrl != nullptr && pCtrl->GetCtrlId() == nCtrlId)
    return pCtrl;
  wxTreeItemIdValue tCookie;
  for (wxTreeItemId tChild = GetFirstChild(tItem, tCookie); tChild.IsOk(); tChild = GetNextChild(tItem, tCookie))
    if (CCtrlBase* pFound = CheckNodeForCtrl(nCtrlId, tChild))
      return pFound;
  return nullptr;
}

// History entries store -1 for a missing parent or sibling; such an id gives null without a
// search.
CCtrlBase* CDisplayTree::GetCtrlBaseFromId(int32_t nCtrlId)
{
  const wxTreeItemId tRoot = GetRootItem();
  if (nCtrlId < 0 || !tRoot.IsOk())
    return nullptr;
  return CheckNodeForCtrl(nCtrlId, tRoot);
}

// A control without an item, as after the canvas's RemoveTreeItems, leaves the selection as it is.
// When SelectItem changes the selection, wx raises the event that brings OnItemSelected into play.
void CDisplayTree::SetSelection(CCtrlBase* pCtrl)
{
  if (pCtrl != nullptr && pCtrl->GetTreeItem().IsOk())
    SelectItem(pCtrl->GetTreeItem());
}

void CDisplayTree::SetSelection(const wxTreeItemId& tItem)
{
  if (tItem.IsOk())
    SelectItem(tItem);
}

// An id without a row falls back to a panel with bDefaultName true. For example, 20237 gives
// ctrlForeignHistory and false, while 20239 gives ctrlPanel and true.
CCtrlBase::TCtrlType CDisplayTree::ConvertToTCtrlType(int nCommandId, bool& bDefaultName)
{
  const TAddEntry* pEntry = FindAddEntry(nCommandId);
  bDefaultName = pEntry == nullptr || pEntry->bDefaultName;
  return pEntry != nullptr ? pEntry->eKind : CCtrlBase::ctrlPanel;
}

// A page brought to the front takes the focus with it; the tree keeps it,
// since the user is working in the tree.
void CDisplayTree::OnItemSelected(wxTreeEvent& event)
{
  CCtrlBase* pCtrl = GetItemCtrl(event.GetItem());
  CDisplayPanel* pCanvas = GetCanvas();
  if (pCtrl == nullptr || pCanvas == nullptr)
    return;
  if (pCtrl->MakeVisable())
    SetFocus();
  pCanvas->SetSelection(pCtrl, false);
}

// Selects the item under the pointer before the menu opens, since labels, enabling and commands
// all depend on the canvas's selection. wxTREE_HITTEST_ONITEM combines the icon and label bits, so
// either is enough; a click beside the text keeps the old selection.
void CDisplayTree::OnRightDown(wxMouseEvent& event)
{
  int nFlags = 0;
  const wxTreeItemId tItem = HitTest(event.GetPosition(), nFlags);
  if (tItem.IsOk() && (nFlags & wxTREE_HITTEST_ONITEM) != 0)
    SelectItem(tItem);
  ShowContextMenu();
}

void CDisplayTree::OnContextMenu(wxContextMenuEvent&)
{
  ShowContextMenu();
}

// The client builds and shows the menu; without one, the tree only takes the focus.
void CDisplayTree::ShowContextMenu()
{
  SetFocus();
  if (IDesignerClient* pClient = m_pFrame != nullptr ? m_pFrame->GetClient() : nullptr)
    pClient->ShowContextMenu(*this);
}

// Built afresh on each call because the labels depend on the selected control. The submenus belong
// to the returned menu once appended, so the caller has just one object to own.
wxMenu* CDisplayTree::BuildAddMenu()
{
  wxMenu* pSizers = BuildKindMenu(anSizerIds, std::size(anSizerIds));
  wxMenu* pControls = BuildKindMenu(anControlIds, std::size(anControlIds));
  wxMenu* pAdd = new wxMenu;
  pAdd->AppendSubMenu(pControls, L"Controls");
  pAdd->AppendSubMenu(pSizers, L"Sizers");
  return pAdd;
}

// Without a selected control the labels stay plain.
wxMenu* CDisplayTree::BuildKindMenu(const int* pnIds, size_t nIds)
{
  CCtrlBase* pSelected = GetSelectedCtrl();
  wxMenu* pMenu = new wxMenu;
  for (size_t i = 0; i < nIds; ++i)
  {
    // Not checked for null: each id in anSizerIds and anControlIds must have a row with a label in
    // atAddEntries.
    const TAddEntry* pEntry = FindAddEntry(pnIds[i]);
    VCM::CString strLabel(pEntry->pszLabel);
    if (pSelected != nullptr)
      strLabel = pSelected->GetMenuLabel(LabelKind(*pEntry), strLabel);
    pMenu->Append(pEntry->nId, strLabel);
  }
  return pMenu;
}

void CDisplayTree::OnMenuSelection(wxCommandEvent& event)
{
  CDisplayPanel* pCanvas = GetCanvas();
  CCtrlBase* pSelected = GetSelectedCtrl();
  bool bDefaultName = true;
  const CCtrlBase::TCtrlType eKind = ConvertToTCtrlType(event.GetId(), bDefaultName);
  if (pSelected == nullptr || !pSelected->CanBeUsedToAdd(eKind))
    return;
  // A selected control that can hold the new kind gets it as a child; otherwise the new control
  // goes under the selected one's parent, with the selected one as its neighbour.
  CCtrlBase* pCtrl = pSelected->CanBeChild(eKind) ? pCanvas->AppendCtrl(pSelected, eKind)
                                                  : pCanvas->InsertCtrl(pSelected->GetParent(), pSelected, eKind, -1);
  if (pCtrl != nullptr && bDefaultName)
  {
    // The name is set before RenameLastInsert, which is handed the control with its new name.
    // History and Files skip both steps.
    pCtrl->SetName(VCM::CString());
    pCanvas->m_tHistory.RenameLastInsert(pCtrl);
  }
  pCanvas->RefitPanel(nullptr);
}

// Needs no check of its own, as DeleteSelectedCtrl ignores a missing selection and the root.
void CDisplayTree::OnDeleteCtrl(wxCommandEvent&)
{
  if (CDisplayPanel* pCanvas = GetCanvas())
    pCanvas->DeleteSelectedCtrl();
}

void CDisplayTree::OnProperties(wxCommandEvent&)
{
  CCtrlBase* pSelected = GetSelectedCtrl();
  IDesignerClient* pClient = m_pFrame != nullptr ? m_pFrame->GetClient() : nullptr;
  // The layout is redone only when the client's EditProperties returns true.
  if (pSelected != nullptr && pClient != nullptr && pClient->EditProperties(*m_pFrame, *pSelected))
    GetCanvas()->RefitPanel(nullptr);
}

void CDisplayTree::OnCut(wxCommandEvent&)
{
  CCtrlBase* pSelected = GetSelectedCtrl();
  if (pSelected != nullptr && pSelected->GetParent() != nullptr)
    GetCanvas()->CutSelectedCtrl();
}

// PasteCtrl takes the parent and the sibling to paste after. With children Label, Edit and Button
// and Edit selected, "previous" passes Label and "next" passes Edit. The sibling is null when
// "previous" is used on a first child, or "child" on a control without children.
void CDisplayTree::OnPaste(wxCommandEvent& event)
{
  CDisplayPanel* pCanvas = GetCanvas();
  CCtrlBase* pSelected = GetSelectedCtrl();
  if (pSelected == nullptr)
    return;
  CCtrlBase* pParent = pSelected->GetParent();
  int nPos = 0;
  switch (event.GetId())
  {
  case ID_PASTE_CHILD:
    pCanvas->PasteCtrl(pSelected, pSelected->GetLastChild(nPos));
    break;
  case ID_PASTE_PREVIOUS:
    if (pParent != nullptr)
      pCanvas->PasteCtrl(pParent, pSelected->GetPreviousSibling());
    break;
  case ID_PASTE_NEXT:
    if (pParent != nullptr)
      pCanvas->PasteCtrl(pParent, pSelected);
    break;
  default:
    break;
  }
}

// The common entries would otherwise reach the perspective, which would act
// on a node of its own.
void CDisplayTree::OnUnanswered(wxCommandEvent&) {}

void CDisplayTree::OnUpdateUnanswered(wxUpdateUIEvent& event)
{
  event.Enable(false);
}

// The root has no parent, so this disables Cut for it, matching the test in OnCut.
void CDisplayTree::OnUpdateIfNotTopLevel(wxUpdateUIEvent& event)
{
  CCtrlBase* pSelected = GetSelectedCtrl();
  event.Enable(pSelected != nullptr && pSelected->GetParent() != nullptr);
}

void CDisplayTree::OnUpdateIfSelected(wxUpdateUIEvent& event)
{
  event.Enable(GetSelectedCtrl() != nullptr);
}

void CDisplayTree::OnUpdateIfCanEdit(wxUpdateUIEvent& event)
{
  event.Enable(GetSelectedCtrl() != nullptr && m_pFrame->GetClient() != nullptr);
}

// Uses the same conversion and CanBeUsedToAdd test as OnMenuSelection, so an entry is enabled just
// when its command would be accepted. bDefaultName is only there to satisfy the call.
void CDisplayTree::OnUpdateIfCanBeUsedToAdd(wxUpdateUIEvent& event)
{
  CCtrlBase* pSelected = GetSelectedCtrl();
  bool bDefaultName = true;
  event.Enable(pSelected != nullptr && pSelected->CanBeUsedToAdd(ConvertToTCtrlType(event.GetId(), bDefaultName)));
}

void CDisplayTree::OnUpdateIfCanPasteChild(wxUpdateUIEvent& event)
{
  CDisplayPanel* pCanvas = GetCanvas();
  event.Enable(pCanvas != nullptr && pCanvas->CanPasteChild());
}

// One test serves both "previous" and "next", since either would put the control under the same
// parent.
void CDisplayTree::OnUpdateIfCanPasteSibling(wxUpdateUIEvent& event)
{
  CDisplayPanel* pCanvas = GetCanvas();
  event.Enable(pCanvas != nullptr && pCanvas->CanPasteSibling());
}

} // namespace VWE
} // namespace KOLVEX
