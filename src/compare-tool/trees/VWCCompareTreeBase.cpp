// The compare tree control's items, properties, expansion, deletion,
// sorting, row heights and scroll bookkeeping.

#include "VWCCompareTreeBase.h"

#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include <algorithm>
#include <vector>

namespace KOLVEX {
namespace VWC {

using VWX::CTreeListItem;

// Set only while SortChildren runs. The comparison lambda there captures nothing and reaches
// OnCompareItems through this pointer. Being static, it also blocks nested sorts: a SortChildren
// call made during a comparison, on this or another tree, returns at once.
CCompareTreeBase* CCompareTreeBase::s_pTreeBeingSorted = nullptr;

namespace {

// The margin left of the rows, and the height rule's threshold.
const int MARGIN = 2;
const int MARGIN_AT_ROOT = 7;
const int HEIGHT_THRESHOLD = 29;
const int MIN_INDENT = 16;

// A scroll unit can still be zero before the scrollbars are first set up, and ScrollTo divides by
// it, so a zero divisor gives 0 instead of a crash.
int Quotient(int nValue, int nDivisor)
{
  return nDivisor == 0 ? 0 : nValue / nDivisor;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CCompareTreeBase, wxScrolledWindow);

CCompareTreeBase::CCompareTreeBase()
  : m_nFlags(0),
    m_normalFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)),
    m_linePen(wxColour(L"grey"), 0),
    m_hilightBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)),
    m_hilightUnfocusedBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)),
    m_systemHilight(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)),
    m_dragTimer(this, wxWindow::NewControlId()),
    m_findTimer(this, wxWindow::NewControlId()),
    m_renameTimer(this, wxWindow::NewControlId())
{
  m_boldFont = m_normalFont.Bold();
  // State casts an item's extra without a null check, so the root record needs a state even before
  // AddRoot is called. DeleteRoot puts a blank one back for the same reason.
  GetRootRecord()->SetExtra(std::unique_ptr<VWX::CTreeListItemExtra>(new CTreeItemState(-1, -1, m_systemHilight)));
}

// Create runs inside this constructor, so virtual calls made from it reach this class's versions,
// not those of a class derived from it.
CCompareTreeBase::CCompareTreeBase(wxWindow* pParent, long nStyle, long nFlags, const wxString& strName)
  : CCompareTreeBase()
{
  m_nFlags = nFlags;
  Create(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, nStyle, wxDefaultValidator, strName);
}

bool CCompareTreeBase::Create(wxWindow* pParent, wxWindowID id, const wxPoint& tPos, const wxSize& tSize, long nStyle,
                              const wxValidator& validator, const wxString& strName)
{
  if (!CTreeListBody::Create(pParent, pParent, nStyle, strName, tPos, tSize))
    return false;
  if (id != wxID_ANY)
    SetId(id);
  SetValidator(validator);
  // While this is set, SetScrollbars passes its values on to wxScrolledWindow. When it is cleared,
  // SetScrollbars updates just the scroll helper's numbers and the real scrollbar is left to
  // another window.
  m_bPlainScrollbars = true;
  m_bItemHilightColours = false;
  AppendColumn(wxString(), LOGICAL_WIDTH, wxALIGN_LEFT, 0);
  wxScrolledWindow::SetFont(m_normalFont);
  // Measuring goes through a client DC, which needs an existing window, so the first line height
  // is taken here and not in the default constructor.
  CalculateLineHeight();
  // OnMouse is virtual, so these bindings reach a derived class's override as well.
  Bind(wxEVT_LEFT_UP, &CCompareTreeBase::OnMouse, this);
  Bind(wxEVT_RIGHT_UP, &CCompareTreeBase::OnMouse, this);
  Bind(wxEVT_MOTION, &CCompareTreeBase::OnMouse, this);
  Bind(wxEVT_MOUSEWHEEL, &CCompareTreeBase::OnMouse, this);
  // The three timers share this window as owner and differ by id. Without the id in the binding, a
  // tick of the drag or find timer would end up in OnRenameTimer too.
  Bind(
    wxEVT_TIMER, [this](wxTimerEvent&) { OnRenameTimer(); }, m_renameTimer.GetId());
  return true;
}

// The timers stop first so that none fires into a half-destroyed tree. A derived class's part is
// already gone here, so virtual calls made during DeleteRoot reach this class's versions.
CCompareTreeBase::~CCompareTreeBase()
{
  m_dragTimer.Stop();
  m_findTimer.Stop();
  m_renameTimer.Stop();
  DeleteRoot();
}

// Precondition: pItem is not null and its extra is a CTreeItemState. The constructor, AddRoot,
// AppendLabelled and DeleteRoot keep this true by attaching one; an item given another kind of
// extra would be misread here.
CTreeItemState& CCompareTreeBase::State(const CTreeListItem* pItem)
{
  return *static_cast<CTreeItemState*>(pItem->GetExtra());
}

// ---- items

wxTreeItemId CCompareTreeBase::AddRoot(const wxString& strText, int nImage, int nSelImage, wxTreeItemData* pData)
{
  if (m_bHasRoot)
  {
    // The caller gives up pData whether or not the root is added, so a refused call has to delete
    // it. AppendItem and AppendLabelled follow the same rule.
    delete pData;
    return wxTreeItemId();
  }
  CTreeListItem* pRoot = GetRootRecord();
  m_bHasRoot = true;
  // The root's text goes into the item and not into m_labels, so it survives when DeleteChildren
  // clears the store. GetItemText finds it because the root's label is empty.
  pRoot->SetText(0, strText);
  pRoot->SetData(pData);
  pRoot->SetExtra(std::unique_ptr<VWX::CTreeListItemExtra>(new CTreeItemState(nImage, nSelImage, m_systemHilight)));
  // A hidden root is always open; a shown one starts collapsed, as every
  // item does.
  const bool bHidden = IsFlagSet(FLAG_HIDE_ROOT);
  State(pRoot).m_bHasPlus = bHidden;
  pRoot->SetExpanded(bHidden);
  MarkDirty();
  return pRoot->GetId();
}

wxTreeItemId CCompareTreeBase::GetRootItem() const
{
  return m_bHasRoot ? GetRootRecord()->GetId() : wxTreeItemId();
}

// The root record exists from construction on, so a valid id does not prove that a root was added.
// Rows are refused under it until AddRoot has set m_bHasRoot.
bool CCompareTreeBase::CanAppendTo(const wxTreeItemId& parent) const
{
  return parent.IsOk() && (Rec(parent) != GetRootRecord() || m_bHasRoot);
}

wxTreeItemId CCompareTreeBase::AppendItem(const wxTreeItemId& parent, const wxString& strText, int nImage,
                                          int nSelImage, wxTreeItemData* pData)
{
  // Checked before the label is stored: the store cannot give back a single label, so a refused
  // row must not leave its text there.
  if (!CanAppendTo(parent))
  {
    delete pData;
    return wxTreeItemId();
  }
  return AppendLabelled(parent, m_labels.Add(strText), nImage, nSelImage, pData);
}

wxTreeItemId CCompareTreeBase::AppendLabelled(const wxTreeItemId& parent, const CLabelStore::TLabel& tLabel, int nImage,
                                              int nSelImage, wxTreeItemData* pData)
{
  if (!CanAppendTo(parent))
  {
    delete pData;
    return wxTreeItemId();
  }
  // The item's own text stays empty: the label is in the store.
  static const wxString s_strNone;
  const wxTreeItemId item = CTreeListBody::AppendItem(parent, s_strNone, -1, -1, pData);
  if (item.IsOk())
  {
    // The images live in the state, which is why the body was given -1 for both. The state must be
    // attached before the id is handed out, since nearly every property method goes through State.
    CTreeItemState* pState = new CTreeItemState(nImage, nSelImage, m_systemHilight);
    pState->m_label = tLabel;
    Rec(item)->SetExtra(std::unique_ptr<VWX::CTreeListItemExtra>(pState));
  }
  return item;
}

void CCompareTreeBase::ForgetDeleted(CTreeListItem* pItem)
{
  // IsWithin counts the item itself as within its own subtree, so this drops references to the
  // item and to its descendants alike. m_pShiftItem is left out because Delete has already moved
  // it to the parent.
  const auto forget = [pItem](CTreeListItem*& pRef) {
    if (pRef != nullptr && pRef->IsWithin(pItem))
      pRef = nullptr;
  };
  forget(m_pCurItem);
  forget(m_pSelectItem);
  forget(m_pDragItem);
  forget(m_pEditItem);
}

// Goes from parent to children, one event per item, while the subtree is still linked, so a
// handler can still read the item's text, data and parent.
void CCompareTreeBase::SendDeleteEvents(CTreeListItem* pItem)
{
  wxTreeEvent event = MakeEvent(wxEVT_TREE_DELETE_ITEM, pItem);
  HandleWindowEvent(event);
  for (CTreeListItem* pChild = pItem->GetFirstChild(); pChild != nullptr; pChild = pChild->GetNextSibling())
    SendDeleteEvents(pChild);
}

void CCompareTreeBase::Delete(const wxTreeItemId& item)
{
  CTreeListItem* pItem = Rec(item);
  // The root record cannot be deleted like a row; DeleteRoot empties it and keeps the record for
  // the next AddRoot.
  if (pItem == nullptr || pItem == GetRootRecord())
    return;
  MarkDirty();
  if (m_pShiftItem != nullptr && m_pShiftItem->IsWithin(pItem))
    m_pShiftItem = pItem->GetParent();
  // The order matters: the events need live items, and the references have to be dropped before
  // DeleteItem frees what they point to.
  SendDeleteEvents(pItem);
  ForgetDeleted(pItem);
  DeleteItem(item);
}

void CCompareTreeBase::DeleteChildren(const wxTreeItemId& item)
{
  CTreeListItem* pItem = Rec(item);
  if (pItem == nullptr || !pItem->HasChildren())
    return;
  for (CTreeListItem* pChild = pItem->GetFirstChild(); pChild != nullptr; pChild = pChild->GetNextSibling())
    SendDeleteEvents(pChild);
  // Unlike ForgetDeleted, this spares pItem itself, which stays in the tree. If the current item
  // is the folder being emptied it stays current; if it is a file inside, the reference becomes
  // null.
  const auto forget = [pItem](CTreeListItem*& pRef) {
    if (pRef != nullptr && pRef != pItem && pRef->IsWithin(pItem))
      pRef = nullptr;
  };
  forget(m_pCurItem);
  forget(m_pSelectItem);
  forget(m_pDragItem);
  forget(m_pEditItem);
  if (m_pShiftItem != nullptr && m_pShiftItem != pItem && m_pShiftItem->IsWithin(pItem))
    m_pShiftItem = pItem;
  // All at once: a new comparison empties the root of every row.
  pItem->DeleteChildren();
  // Rows in other folders still use labels from the store, so it can be cleared only when the
  // root, and with it every row below, has been emptied.
  if (pItem == GetRootRecord())
    m_labels.Clear();
  MarkDirty();
}

void CCompareTreeBase::DeleteRoot()
{
  if (!m_bHasRoot)
    return;
  CTreeListItem* pRoot = GetRootRecord();
  wxTreeEvent event = MakeEvent(wxEVT_TREE_DELETE_ITEM, pRoot);
  HandleWindowEvent(event);
  m_pCurItem = m_pSelectItem = nullptr;
  DeleteChildren(pRoot->GetId());
  // DeleteChildren may just have moved m_pShiftItem up to the root, and it spares references to
  // the root itself, so they are cleared here after that call.
  m_pShiftItem = m_pDragItem = m_pEditItem = nullptr;
  pRoot->SetData(nullptr);
  pRoot->SetText(0, wxString());
  // The record outlives the root. A fresh state removes the old images, attributes and flags, and
  // clearing m_bHasRoot lets AddRoot be called again.
  pRoot->SetExtra(std::unique_ptr<VWX::CTreeListItemExtra>(new CTreeItemState(-1, -1, m_systemHilight)));
  m_bHasRoot = false;
}

void CCompareTreeBase::SortChildren(const wxTreeItemId& item)
{
  CTreeListItem* pItem = Rec(item);
  if (pItem == nullptr || pItem->GetChildCount() < 2 || s_pTreeBeingSorted != nullptr)
    return;
  MarkDirty();
  s_pTreeBeingSorted = this;
  std::vector<CTreeListItem*> apChildren;
  for (CTreeListItem* pChild = pItem->GetFirstChild(); pChild != nullptr; pChild = pChild->GetNextSibling())
    apChildren.push_back(pChild);
  // The sort is stable, so rows that compare equal, such as labels differing only in case under
  // the default OnCompareItems, keep their present order.
  std::stable_sort(apChildren.begin(), apChildren.end(), [](CTreeListItem* pFirst, CTreeListItem* pSecond) {
    return s_pTreeBeingSorted != nullptr && s_pTreeBeingSorted->OnCompareItems(pFirst->GetId(), pSecond->GetId()) < 0;
  });
  // Relinking in the sorted order keeps every item, its id and its subtree.
  CTreeListItem* pPrevious = nullptr;
  for (CTreeListItem* pChild : apChildren)
  {
    // Each row is linked behind the one placed before it. For B, A, C the sorted list is A, B, C:
    // A is linked first with no predecessor, then B after A, then C after B.
    pItem->UnlinkChild(pChild);
    pItem->LinkChild(pChild, pPrevious);
    pPrevious = pChild;
  }
  s_pTreeBeingSorted = nullptr;
}

// Counts rows inside collapsed folders too and leaves out the root. It walks the whole tree on
// each call, so its cost grows with the number of rows.
size_t CCompareTreeBase::GetCount() const
{
  if (!m_bHasRoot)
    return 0;
  size_t nCount = 0;
  for (wxTreeItemId item = Id(GetRootRecord()->GetFirstChild()); item.IsOk(); item = GetNext(item, true))
    ++nCount;
  return nCount;
}

int CCompareTreeBase::OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second)
{
  // With FLAG_NO_TEXT set, GetItemText returns an empty string for both rows. They then compare
  // equal and a sort leaves the order as it was.
  return GetItemText(first).CmpNoCase(GetItemText(second));
}

// ---- item properties

wxString CCompareTreeBase::GetItemText(const wxTreeItemId& item) const
{
  if (!item.IsOk() || IsFlagSet(FLAG_NO_TEXT))
    return wxString();
  const CTreeListItem* pItem = Rec(item);
  const CLabelStore::TLabel& tLabel = State(pItem).m_label;
  // A stored label wins over the item's own text, so whoever sets the text must also clear the
  // label, as SetItemText does.
  return tLabel.IsEmpty() ? pItem->GetText(0) : tLabel.ToString();
}

void CCompareTreeBase::SetItemText(const wxTreeItemId& item, const wxString& strText)
{
  CTreeListItem* pItem = Rec(item);
  if (pItem == nullptr)
    return;
  // In the item itself: the store only grows until the rows go.
  pItem->SetText(0, strText);
  State(pItem).m_label = CLabelStore::TLabel();
  // A width of -1 means not measured, and EnsureMeasured measures again when the width is next
  // needed. Setters that affect the extent (text, image, bold, font, attributes) reset it; the
  // colour setters have no need to.
  State(pItem).m_nWidth = -1;
  RefreshLine(item);
}

int CCompareTreeBase::GetItemImage(const wxTreeItemId& item, wxTreeItemIcon eWhich) const
{
  return item.IsOk() && eWhich >= 0 && eWhich < wxTreeItemIcon_Max ? State(Rec(item)).m_anImages[eWhich] : -1;
}

void CCompareTreeBase::SetItemImage(const wxTreeItemId& item, int nImage, wxTreeItemIcon eWhich)
{
  if (!item.IsOk() || eWhich < 0 || eWhich >= wxTreeItemIcon_Max)
    return;
  State(Rec(item)).m_anImages[eWhich] = static_cast<int16_t>(nImage);
  State(Rec(item)).m_nWidth = -1;
  RefreshLine(item);
}

bool CCompareTreeBase::IsBold(const wxTreeItemId& item) const
{
  return item.IsOk() && State(Rec(item)).m_bBold;
}

// Bold takes effect only on a row whose attributes carry no font of their own; FontOf looks at the
// attribute font first.
void CCompareTreeBase::SetItemBold(const wxTreeItemId& item, bool bBold)
{
  if (!item.IsOk() || State(Rec(item)).m_bBold == bBold)
    return;
  State(Rec(item)).m_bBold = bBold;
  State(Rec(item)).m_nWidth = -1;
  RefreshLine(item);
}

wxColour CCompareTreeBase::GetItemTextColour(const wxTreeItemId& item)
{
  return item.IsOk() ? State(Rec(item)).Attr().GetTextColour() : wxColour();
}

wxColour CCompareTreeBase::GetItemBackgroundColour(const wxTreeItemId& item)
{
  return item.IsOk() ? State(Rec(item)).Attr().GetBackgroundColour() : wxColour();
}

wxFont CCompareTreeBase::GetItemFont(const wxTreeItemId& item)
{
  return item.IsOk() ? State(Rec(item)).Attr().GetFont() : wxFont();
}

void CCompareTreeBase::SetItemTextColour(const wxTreeItemId& item, const wxColour& colour)
{
  if (!item.IsOk())
    return;
  State(Rec(item)).Attr().SetTextColour(colour);
  RefreshLine(item);
}

void CCompareTreeBase::SetItemBackgroundColour(const wxTreeItemId& item, const wxColour& colour)
{
  if (!item.IsOk())
    return;
  State(Rec(item)).Attr().SetBackgroundColour(colour);
  RefreshLine(item);
}

void CCompareTreeBase::SetItemFont(const wxTreeItemId& item, const wxFont& font)
{
  if (!item.IsOk())
    return;
  State(Rec(item)).Attr().SetFont(font);
  State(Rec(item)).m_nWidth = -1;
  RefreshLine(item);
}

void CCompareTreeBase::SetItemAttributes(const wxTreeItemId& item, const wxItemAttr* pAttr)
{
  if (!item.IsOk())
    return;
  State(Rec(item)).SetSharedAttr(pAttr);
  State(Rec(item)).m_nWidth = -1;
  RefreshLine(item);
}

// Takes ownership of pAttr even when the item is invalid, so the caller must not delete it in
// either case.
void CCompareTreeBase::AssignItemAttributes(const wxTreeItemId& item, wxItemAttr* pAttr)
{
  if (!item.IsOk())
  {
    delete pAttr;
    return;
  }
  State(Rec(item)).AssignAttr(pAttr);
  State(Rec(item)).m_nWidth = -1;
  RefreshLine(item);
}

void CCompareTreeBase::SetItemHilightColour(const wxTreeItemId& item, const wxColour& colour)
{
  // Only stored: unlike the text and background setters, this asks for no repaint.
  if (item.IsOk())
    State(Rec(item)).m_hilightColour = colour;
}

wxColour CCompareTreeBase::GetItemHilightColour(const wxTreeItemId& item) const
{
  return item.IsOk() ? State(Rec(item)).m_hilightColour : wxColour();
}

int CCompareTreeBase::GetItemHeight(const wxTreeItemId& item) const
{
  return item.IsOk() ? State(Rec(item)).m_nHeight : -1;
}

// Heights are kept in eight bits, so the usable range is 0 to 255 pixels.
void CCompareTreeBase::SetItemHeight(const wxTreeItemId& item, const int& nHeight)
{
  if (item.IsOk())
    State(Rec(item)).m_nHeight = static_cast<uint8_t>(nHeight & 0xff);
}

bool CCompareTreeBase::HasChildrenOrPlus(const CTreeListItem* pItem) const
{
  // m_bHasPlus lets a row count as a folder before it has children. Expand then sends its events
  // for it, and a handler of the expanding event can add the rows at that point.
  return pItem != nullptr && (pItem->HasChildren() || State(pItem).m_bHasPlus);
}

bool CCompareTreeBase::HasChildren(const wxTreeItemId& item) const
{
  return HasChildrenOrPlus(Rec(item));
}

void CCompareTreeBase::SetItemHasChildren(const wxTreeItemId& item, bool bHas)
{
  if (!item.IsOk())
    return;
  State(Rec(item)).m_bHasPlus = bHas;
  RefreshLine(item);
}

bool CCompareTreeBase::IsSelected(const wxTreeItemId& item) const
{
  return item.IsOk() && State(Rec(item)).m_bSelected;
}

// ---- navigation

wxTreeItemId CCompareTreeBase::GetLastChild(const wxTreeItemId& item) const
{
  return item.IsOk() ? Id(Rec(item)->GetLastChild()) : wxTreeItemId();
}

wxTreeItemId CCompareTreeBase::GetNext(const wxTreeItemId& item, bool bFullTree) const
{
  CTreeListItem* pItem = Rec(item);
  if (pItem == nullptr)
    return wxTreeItemId();
  if (pItem->HasChildren() && (bFullTree || pItem->IsExpanded()))
    return pItem->GetFirstChild()->GetId();
  // With no child to enter, climbs until an ancestor or the item itself has a next sibling. With A
  // holding A1, followed by B, the step from A1 finds no sibling, goes up to A and returns B. Past
  // the last row the climb runs off the root and the result is invalid.
  for (; pItem != nullptr; pItem = pItem->GetParent())
    if (pItem->GetNextSibling() != nullptr)
      return pItem->GetNextSibling()->GetId();
  return wxTreeItemId();
}

wxTreeItemId CCompareTreeBase::GetPrev(const wxTreeItemId& item, bool bFullTree) const
{
  CTreeListItem* pItem = Rec(item);
  if (pItem == nullptr)
    return wxTreeItemId();
  CTreeListItem* pPrev = pItem->GetPrevSibling();
  // A first child is preceded by its parent. For a top-level row that is the root, even when the
  // root is hidden, so callers must be ready to get it.
  if (pPrev == nullptr)
    return Id(pItem->GetParent());
  // The row just above is the deepest last one under the previous sibling, following only open
  // folders unless bFullTree is set.
  while (pPrev->HasChildren() && (bFullTree || pPrev->IsExpanded()))
    pPrev = pPrev->GetLastChild();
  return pPrev->GetId();
}

// Visible here means inside the client area, not merely under open folders. Rows scrolled out of
// view are skipped, so the search can run to the end of the tree before it gives up.
wxTreeItemId CCompareTreeBase::GetNextVisible(const wxTreeItemId& item, bool bFullRow)
{
  for (wxTreeItemId next = GetNext(item, false); next.IsOk(); next = GetNext(next, false))
    if (IsVisible(next, bFullRow))
      return next;
  return wxTreeItemId();
}

wxTreeItemId CCompareTreeBase::GetFirstShownItem() const
{
  if (!m_bHasRoot)
    return wxTreeItemId();
  return IsRootShown() ? GetRootRecord()->GetId() : Id(GetRootRecord()->GetFirstChild());
}

// ---- expansion

void CCompareTreeBase::Expand(const wxTreeItemId& item)
{
  CTreeListItem* pItem = Rec(item);
  if (pItem == nullptr || pItem->IsExpanded() || !HasChildrenOrPlus(pItem))
    return;
  // Asked before anything changes, so a handler's veto leaves the row and the layout untouched.
  // Collapse works the same way.
  if (!SendChain(wxEVT_TREE_ITEM_EXPANDING, pItem))
    return;
  pItem->SetExpanded(true);
  MarkDirty();
  SendChain(wxEVT_TREE_ITEM_EXPANDED, pItem);
}

void CCompareTreeBase::Collapse(const wxTreeItemId& item)
{
  CTreeListItem* pItem = Rec(item);
  // A hidden root has no row the user could click to open it again, so it must stay expanded.
  if (pItem == nullptr || pItem == HiddenRoot() || !pItem->IsExpanded() || !HasChildrenOrPlus(pItem))
    return;
  if (!SendChain(wxEVT_TREE_ITEM_COLLAPSING, pItem))
    return;
  pItem->SetExpanded(false);
  // A current item hidden under a collapsed row would leave type-to-find
  // and the keys starting from a row nobody sees.
  if (m_pCurItem != nullptr && m_pCurItem != pItem && m_pCurItem->IsWithin(pItem))
    m_pCurItem = pItem;
  MarkDirty();
  SendChain(wxEVT_TREE_ITEM_COLLAPSED, pItem);
}

void CCompareTreeBase::Toggle(const wxTreeItemId& item)
{
  if (IsExpanded(item))
    Collapse(item);
  else
    Expand(item);
}

void CCompareTreeBase::ExpandAll(const wxTreeItemId& item)
{
  Expand(item);
  // Stops at a row without children or one whose expansion was vetoed. The children are read after
  // Expand, so rows added by a handler during the expansion are opened too.
  if (!IsExpanded(item))
    return;
  for (CTreeListItem* pChild = Rec(item)->GetFirstChild(); pChild != nullptr; pChild = pChild->GetNextSibling())
    ExpandAll(pChild->GetId());
}

void CCompareTreeBase::EnsureVisible(const wxTreeItemId& item)
{
  CTreeListItem* pItem = Rec(item);
  if (pItem == nullptr)
    return;
  for (CTreeListItem* pParent = pItem->GetParent(); pParent != nullptr; pParent = pParent->GetParent())
    Expand(pParent->GetId());
  // Opening the parents has marked the layout as outdated, so ScrollTo computes the positions
  // again before it reads the row's place.
  ScrollTo(item);
  RefreshLine(item);
}

// ---- appearance

void CCompareTreeBase::SetIndent(unsigned int nIndent)
{
  m_nIndent = std::max<unsigned int>(nIndent, MIN_INDENT);
  MarkDirty();
}

void CCompareTreeBase::SetLineSpacing(unsigned int nSpacing)
{
  m_nLineSpacing = nSpacing;
  MarkDirty();
  CalculateLineHeight();
}

bool CCompareTreeBase::SetFont(const wxFont& font)
{
  wxScrolledWindow::SetFont(font);
  m_normalFont = font;
  m_boldFont = font.Bold();
  CalculateLineHeight();
  return true;
}

void CCompareTreeBase::SetImageList(wxImageList* pImages)
{
  m_pImages = pImages;
  MarkDirty();
  CalculateLineHeight();
}

void CCompareTreeBase::SetButtonsImageList(wxImageList* pImages)
{
  m_pButtonImages = pImages;
  MarkDirty();
  CalculateLineHeight();
}

void CCompareTreeBase::SetFlag(long nFlags)
{
  // Replaces the whole set of flags. To add one, the caller must pass the existing flags along
  // with it.
  m_nFlags = nFlags;
  MarkDirty();
}

bool CCompareTreeBase::IsFlagSet(long nBits) const
{
  // Variable height is a window style bit, not one of m_nFlags. It is recognised only when asked
  // for alone; combined with other bits it would be looked up in m_nFlags.
  if (nBits == FLAG_VARIABLE_HEIGHT)
    return (GetWindowStyleFlag() & FLAG_VARIABLE_HEIGHT) != 0;
  // One matching bit is enough, which HasButtons relies on when it asks for either kind of button
  // at once.
  return (m_nFlags & nBits) != 0;
}

bool CCompareTreeBase::HasButtons() const
{
  return m_pButtonImages != nullptr || IsFlagSet(FLAG_BUTTONS | FLAG_TWIST_BUTTONS);
}

void CCompareTreeBase::SetDragItem(const wxTreeItemId& item)
{
  CTreeListItem* pOld = m_pDragItem;
  m_pDragItem = Rec(item);
  // Both rows are redrawn after the member has changed, so the old one loses its drag mark and the
  // new one gains it.
  if (pOld != nullptr)
    RefreshLine(pOld->GetId());
  RefreshLine(item);
}

// ---- row heights

int CCompareTreeBase::ApplyHeightRule(int nHeight) const
{
  // Adds two pixels to small rows and a tenth, rounded down, to larger ones: 29 gives 31, 30 gives
  // 33 and 45 gives 49.
  return nHeight <= HEIGHT_THRESHOLD ? nHeight + 2 : nHeight + nHeight / 10;
}

void CCompareTreeBase::CalculateLineHeight()
{
  wxClientDC dc(this);
  dc.SetFont(m_normalFont);
  int h = dc.GetCharHeight() + static_cast<int>(m_nLineSpacing);
  for (wxImageList* pList : {m_pImages, m_pButtonImages})
  {
    if (pList == nullptr)
      continue;
    for (int n = 0; n < pList->GetImageCount(); ++n)
    {
      int nWidth = 0, nHeight = 0;
      pList->GetSize(n, nWidth, nHeight);
      // The row must hold the tallest image of either list. With a character height of 16 and a
      // spacing of 2, h starts at 18; an image 20 high raises it to 22, and ApplyHeightRule makes
      // that 24.
      if (h < nHeight)
        h = nHeight + static_cast<int>(m_nLineSpacing);
    }
  }
  m_nLineHeight = ApplyHeightRule(h);
  SetRowHeight(m_nLineHeight);
}

void CCompareTreeBase::UpdateRowHeight()
{
  // The body's own rule runs in its constructor only; this control keeps
  // its common height in CalculateLineHeight and CalculateSize.
  SetRowHeight(m_nLineHeight);
}

wxFont CCompareTreeBase::FontOf(const CTreeListItem* pItem) const
{
  const wxItemAttr* pAttr = State(pItem).GetAttr();
  if (pAttr != nullptr && pAttr->GetFont().IsOk())
    return pAttr->GetFont();
  return State(pItem).m_bBold ? m_boldFont : m_normalFont;
}

void CCompareTreeBase::CalculateSize(CTreeListItem* pItem, wxDC& dc)
{
  dc.SetFont(FontOf(pItem));
  wxCoord w = 0, h = 0;
  dc.GetTextExtent(GetItemText(pItem->GetId()), &w, &h);
  h = ApplyHeightRule(std::max<int>(h, m_nImgHeight));
  CTreeItemState& tState = State(pItem);
  tState.m_nHeight = static_cast<uint8_t>(h & 0xff);
  // The common height only grows here, when one row needs more room. CalculateLineHeight is what
  // sets it afresh, for example after a font change.
  if (h > m_nLineHeight)
  {
    m_nLineHeight = h;
    SetRowHeight(m_nLineHeight);
  }
  // Capped at 32767 because the width is stored in 16 bits; a wider label could otherwise wrap to
  // a negative value, which EnsureMeasured takes as not measured.
  tState.m_nWidth = static_cast<int16_t>(std::min(m_nImgWidth + w + 2, 0x7fff));
  // MeasureRows uses one DC for many rows, so the normal font is put back for the next user.
  dc.SetFont(m_normalFont);
}

void CCompareTreeBase::EnsureMeasured(CTreeListItem* pItem)
{
  if (State(pItem).m_nWidth >= 0)
    return;
  wxClientDC dc(this);
  CalculateSize(pItem, dc);
}

int CCompareTreeBase::GetLineHeight(const wxTreeItemId& item) const
{
  if (IsFlagSet(FLAG_VARIABLE_HEIGHT) && item.IsOk())
    return State(Rec(item)).m_nHeight;
  return m_nLineHeight;
}

// ---- layout

void CCompareTreeBase::CalculatePositions()
{
  if (!m_bHasRoot)
    return;
  LayOut();
  m_nRowsTop = 2;
}

void CCompareTreeBase::UpdateVirtualSize()
{
  m_nRowsTop = 2;
  MeasureRows();
  AdjustMyScrollbars();
}

void CCompareTreeBase::SetWindowStyleFlag(long nStyle)
{
  CTreeListBody::SetWindowStyleFlag(nStyle);
  // The style holds FLAG_VARIABLE_HEIGHT, so changing it can alter the height and position of
  // every row.
  MarkDirty();
}

void CCompareTreeBase::MeasureRows()
{
  m_anRowTops.clear();
  if (!IsFlagSet(FLAG_VARIABLE_HEIGHT))
    return;
  // The rows first: a row taller than the common height marks the layout
  // again, which must not start while they are measured.
  std::vector<CTreeListItem*> apRows(GetRowCount());
  for (size_t nRow = 0; nRow < apRows.size(); ++nRow)
    apRows[nRow] = Rec(GetRowItem(nRow));
  m_anRowTops.reserve(apRows.size() + 1);
  wxClientDC dc(this);
  int y = 0;
  for (CTreeListItem* pItem : apRows)
  {
    CalculateSize(pItem, dc);
    m_anRowTops.push_back(y);
    y += State(pItem).m_nHeight;
  }
  // One entry more than there are rows: the last is the total height. Heights 20, 30 and 20 give
  // 0, 20, 50, 70. RowAt reads each row's bottom edge from the entry after it, and GetRowsExtent
  // takes the last one.
  m_anRowTops.push_back(y);
}

bool CCompareTreeBase::RowAt(int dy, size_t& nRow)
{
  const size_t nRows = GetRowCount();
  if (dy < 0 || nRows == 0)
    return false;
  if (!HasRowTops())
  {
    const int h = m_nLineHeight;
    if (h <= 0)
      return false;
    nRow = static_cast<size_t>(dy / h);
    // A boundary belongs to the upper row here as well. With h at 20, a dy of 40 divides to 2 and
    // is moved back to row 1, while 41 stays in row 2 and 0 stays in row 0.
    if (dy % h == 0 && nRow > 0)
      --nRow;
    return nRow < nRows;
  }
  // The first row ending at or below dy: a row's span takes its bottom
  // edge in, so a boundary belongs to the upper row.
  const auto it = std::lower_bound(m_anRowTops.begin() + 1, m_anRowTops.end(), dy);
  // The search skips the leading 0 and compares bottom edges. With tops 0, 20, 50, 70, a dy of 50
  // gives row 1 and 51 gives row 2; 71 lies past the end and gives 3, which the check below
  // rejects.
  nRow = static_cast<size_t>(it - (m_anRowTops.begin() + 1));
  return nRow < nRows;
}

// Tells whether every folder above the item is open, whatever the scroll position; IsVisible adds
// the test against the client area.
bool CCompareTreeBase::IsRowShown(const CTreeListItem* pItem) const
{
  if (!m_bHasRoot || pItem == nullptr)
    return false;
  if (pItem == GetRootRecord())
    return IsRootShown();
  for (const CTreeListItem* pParent = pItem->GetParent(); pParent != GetRootRecord(); pParent = pParent->GetParent())
    if (!pParent->IsExpanded())
      return false;
  return !IsRootShown() || GetRootRecord()->IsExpanded();
}

int CCompareTreeBase::GetRowTop(const CTreeListItem* pItem)
{
  // Row numbers and the table of tops hold only for a finished layout, so an outdated one is
  // renewed before either is read.
  LayOut();
  if (!IsRowShown(pItem))
    return 0;
  if (HasRowTops())
    return m_nRowsTop + m_anRowTops[pItem->GetRow()];
  return m_nRowsTop + static_cast<int>(pItem->GetRow()) * m_nLineHeight;
}

int CCompareTreeBase::GetItemX(const wxTreeItemId& item) const
{
  const CTreeListItem* pItem = Rec(item);
  if (pItem == nullptr)
    return 0;
  const int nLevel = static_cast<int>(pItem->GetLevel());
  const int nIndent = static_cast<int>(m_nIndent);
  const int x = (IsFlagSet(FLAG_LINES_AT_ROOT) ? MARGIN_AT_ROOT : MARGIN) +
                (HasButtons() ? m_nBtnWidth - m_nBtnWidth2 : nIndent - nIndent / 2);
  // With a hidden root the top-level rows are at level 1 but take no indent step. With an indent
  // of 16, no buttons and no lines at the root, x is 2 + 8 = 10, so level 1 starts at 10 and level
  // 2 at 26.
  return x + nIndent * (IsFlagSet(FLAG_HIDE_ROOT) ? nLevel - 1 : nLevel);
}

int CCompareTreeBase::GetItemY(const wxTreeItemId& item)
{
  return GetRowTop(Rec(item));
}

int CCompareTreeBase::GetItemTextX(const wxTreeItemId& item) const
{
  return item.IsOk() ? State(Rec(item)).m_nTextX : 0;
}

void CCompareTreeBase::RefreshLine(const wxTreeItemId& item)
{
  CTreeListItem* pItem = Rec(item);
  // With an outdated layout the old position means nothing, and asking for the row's top would
  // force a new layout on each property change while the tree is being filled.
  if (IsDirty() || !IsRowShown(pItem))
    return;
  const int y = CalcScrolledPosition(wxPoint(0, GetRowTop(pItem))).y;
  RefreshRect(wxRect(CalcScrolledPosition(wxPoint(0, 0)).x, y, GetVirtualSize().x, GetLineHeight(item)));
}

void CCompareTreeBase::RefreshSubtree(const wxTreeItemId& item)
{
  CTreeListItem* pItem = Rec(item);
  if (IsDirty() || pItem == nullptr)
    return;
  const int y = pItem == GetRootRecord() ? 0 : GetRowTop(pItem) - 2;
  const wxPoint tTop = CalcScrolledPosition(wxPoint(0, y));
  // The rectangle is as large as the whole virtual area, so it covers the subtree and also the
  // rows below it, which move when the subtree changes.
  RefreshRect(wxRect(tTop, GetVirtualSize()));
  AdjustMyScrollbars();
}

void CCompareTreeBase::RefreshSelected()
{
  for (size_t nRow = 0; nRow < GetRowCount(); ++nRow)
    if (IsSelected(GetRowItem(nRow)))
      RefreshLine(GetRowItem(nRow));
}

bool CCompareTreeBase::GetBoundingRect(const wxTreeItemId& item, wxRect& rect, bool)
{
  CTreeListItem* pItem = Rec(item);
  if (pItem == nullptr)
    return false;
  // Measured before the position is read, because a tall row can raise the common height and so
  // shift the rows.
  EnsureMeasured(pItem);
  int nStartX = 0, nStartY = 0, nPpuX = 0, nPpuY = 0;
  GetViewStart(&nStartX, &nStartY);
  GetScrollPixelsPerUnit(&nPpuX, &nPpuY);
  rect = wxRect(GetItemX(item) - nStartX * nPpuX, GetRowTop(pItem) - nStartY * nPpuY, State(pItem).m_nWidth,
                GetLineHeight(item));
  return true;
}

bool CCompareTreeBase::IsVisible(const wxTreeItemId& item, bool bFullRow)
{
  CTreeListItem* pItem = Rec(item);
  if (!IsRowShown(pItem))
    return false;
  wxRect rect;
  GetBoundingRect(item, rect);
  const wxSize tClient = GetClientSize();
  // A row partly inside the window counts as visible. With bFullRow the horizontal position no
  // longer matters, nor does an empty width.
  if (rect.height == 0 || (rect.width == 0 && !bFullRow) || rect.GetBottom() < 0 || rect.y > tClient.y)
    return false;
  if (bFullRow)
    return true;
  return !(rect.GetRight() < 0 || rect.x > tClient.x);
}

// ---- scrolling

void CCompareTreeBase::GetRowsExtent(int& nWidth, int& nHeight)
{
  // The width is left at 0; both callers put the fixed logical width in its place.
  nWidth = nHeight = 0;
  const size_t nRows = GetRowCount();
  if (nRows > 0)
    nHeight = m_nRowsTop + (HasRowTops() ? m_anRowTops.back() : static_cast<int>(nRows) * m_nLineHeight);
}

bool CCompareTreeBase::GetScrollBarValues(int& nPpuX, int& nPpuY, int& nUnitsX, int& nUnitsY, int& nPosX, int& nPosY)
{
  if (!m_bHasRoot)
    return false;
  GetScrollPixelsPerUnit(&nPpuX, &nPpuY);
  // Before the first SetScrollbars call there are no scroll units, so one character across and one
  // row down stand in for them.
  if (nPpuX == 0)
    nPpuX = GetCharWidth();
  if (nPpuY == 0)
    nPpuY = m_nLineHeight;
  int w = 0, h = 0;
  GetRowsExtent(w, h);
  h += 2;
  nPosX = GetScrollPos(wxHORIZONTAL);
  nPosY = GetScrollPos(wxVERTICAL);
  // However wide the labels, the rows are drawn in a fixed logical width.
  w = LOGICAL_WIDTH + 2;
  // When the whole logical width fits in the window there is nothing to scroll sideways, and an
  // old offset would leave the rows shifted.
  if (w < GetClientSize().x)
    nPosX = 0;
  nUnitsX = Quotient(w, nPpuX);
  nUnitsY = Quotient(h, nPpuY);
  return true;
}

void CCompareTreeBase::AdjustMyScrollbars()
{
  int nPpuX = 0, nPpuY = 0, nUnitsX = 0, nUnitsY = 0, nPosX = 0, nPosY = 0;
  if (GetScrollBarValues(nPpuX, nPpuY, nUnitsX, nUnitsY, nPosX, nPosY))
    SetScrollbars(nPpuX, nPpuY, nUnitsX, nUnitsY, nPosX, nPosY, false);
  else
    SetScrollbars(0, 0, 0, 0, 0, 0, false);
}

void CCompareTreeBase::SetScrollbars(int nPpuX, int nPpuY, int nUnitsX, int nUnitsY, int nPosX, int nPosY,
                                     bool bNoRefresh)
{
  if (m_bPlainScrollbars)
  {
    wxScrolledWindow::SetScrollbars(nPpuX, nPpuY, nUnitsX, nUnitsY, nPosX, nPosY, bNoRefresh);
    return;
  }
  // Only the scroll helper's bookkeeping: the scrollbar the user sees is
  // another window's, which calls here to keep this one in step.
  const wxPoint tUnscrolled = CalcUnscrolledPosition(wxPoint(nPosX, nPosY));
  // Compares the new values with the helper's current ones, so it has to be worked out before the
  // assignments below overwrite them.
  const bool bChanged =
    (nUnitsX != 0 && m_xScrollLines == 0) || (nUnitsX < m_xScrollLines && nPpuX * nUnitsX < tUnscrolled.x) ||
    (nUnitsY != 0 && m_yScrollLines == 0) || (nUnitsY < m_yScrollLines && nPpuY * nUnitsY < tUnscrolled.y) ||
    nPosX != m_xScrollPosition || nPosY != m_yScrollPosition;
  m_xScrollPixelsPerLine = nPpuX;
  m_yScrollPixelsPerLine = nPpuY;
  m_xScrollPosition = nPosX;
  m_yScrollPosition = nPosY;
  const int p = nUnitsY * nPpuY;
  // Rounds up to whole lines: 10 units of 20 pixels give p = 200 and (200 + 19) / 20 = 10. No
  // units gives -1, and a zero pixel step gives 0 without dividing.
  m_yScrollLines = nPpuY == 0 ? 0 : (p == 0 ? -1 : (p + nPpuY - 1) / nPpuY);
  if (bChanged && !bNoRefresh)
  {
    const wxRect tRect = GetTargetRect();
    GetTargetWindow()->Refresh(true, tRect.width != 0 ? &tRect : nullptr);
  }
}

void CCompareTreeBase::ScrollTo(const wxTreeItemId& item)
{
  CTreeListItem* pItem = Rec(item);
  if (!m_bHasRoot || pItem == nullptr)
    return;
  if (IsDirty())
    CalculatePositions();
  const int iy = GetRowTop(pItem);
  int nPpuX = 0, nPpuY = 0;
  GetScrollPixelsPerUnit(&nPpuX, &nPpuY);
  int nStartX = 0, nStartY = 0;
  GetViewStart(&nStartX, &nStartY);
  const int nTop = nStartY * nPpuY;
  const wxSize tClient = GetClientSize();
  int w = 0, h = 0;
  GetRowsExtent(w, h);
  w = LOGICAL_WIDTH;
  h += nPpuY + 2;
  const int nPosX = GetScrollPos(wxHORIZONTAL);
  const int nRowHeight = GetLineHeight(item);
  int nPosY = 0;
  // A row above the view is brought to the top, one below it to the bottom, and one already inside
  // ends the call. With 20-pixel units and rows, a 100-pixel window at 0 and a row at 202, the
  // second case gives (202 + 20 + 20 + 2 - 100) / 20 = 7, so the view starts at 140 and shows the
  // row in full.
  if (iy < nTop + 3)
    nPosY = Quotient(iy, nPpuY);
  else if (iy + nRowHeight > nTop + tClient.y)
    nPosY = Quotient(iy + nRowHeight + nPpuY + 2 - tClient.y, nPpuY);
  else
    return;
  SetScrollbars(nPpuX, nPpuY, Quotient(w, nPpuX), Quotient(h, nPpuY), nPosX, nPosY, false);
}

// ---- events

wxTreeEvent CCompareTreeBase::MakeEvent(wxEventType nType, CTreeListItem* pItem) const
{
  // The event carries the owner window's id and object, so handlers see the owner as the sender
  // and not this inner window.
  wxTreeEvent event(nType, GetOwnerWindow()->GetId());
  event.SetEventObject(GetOwnerWindow());
  event.SetItem(Id(pItem));
  return event;
}

bool CCompareTreeBase::SendChain(wxEventType nType, CTreeListItem* pItem, CTreeListItem* pOld)
{
  wxTreeEvent event = MakeEvent(nType, pItem);
  event.SetOldItem(Id(pOld));
  // An event nobody handles counts as allowed; the result is false only when a handler took the
  // event and vetoed it.
  return !HandleWindowEvent(event) || event.IsAllowed();
}

bool CCompareTreeBase::SendOwner(wxTreeEvent& event)
{
  return GetOwnerWindow()->HandleWindowEvent(event);
}

} // namespace VWC
} // namespace KOLVEX
