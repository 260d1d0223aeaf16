// The control tree: children, navigation, placement and names.

#include "VWECtrlBase.h"

#include <wx/bookctrl.h>
#include <wx/window.h>

#include <cstdint>

namespace KOLVEX {
namespace VWE {

// The constructor takes the next id from here, starting at 0; the destructor gives none back.
int32_t CCtrlBase::s_nNextCtrlBaseId = 0;

namespace {

bool InNotebook(const CCtrlBase* pParent)
{
  // Asking the parent for its stored flag covers the whole chain above, because a parent is built
  // before its children. A notebook itself counts as inside only if another encloses it.
  return pParent != nullptr && (pParent->GetCtrlType() == CCtrlBase::ctrlNotebook || pParent->IsInNotebook());
}

} // namespace

CCtrlBase::CCtrlBase(IDesignCanvas* pDisplayPanel, CCtrlBase* pParent, TCtrlType eCtrlType,
                     TChildrenType eChildrenType)
  : m_pDisplayPanel(pDisplayPanel), m_pParent(pParent), m_eCtrlType(eCtrlType), m_nCtrlId(s_nNextCtrlBaseId++),
    m_eChildrenType(eChildrenType), m_bInNotebook(InNotebook(pParent))
{
}

CCtrlBase::~CCtrlBase() {}

// Without pAfter the child goes to the front and the result is 0. Otherwise it goes right behind
// pAfter: with children A and B, adding after A returns 1, and adding after B appends and returns
// -1, meaning the end.
int CCtrlBase::AddChild(CCtrlBase* pChild, CCtrlBase* pAfter)
{
  if (pAfter == nullptr)
  {
    if (m_apChildren.GetCount() == 0)
      m_apChildren.Add(pChild);
    else
      m_apChildren.InsertAt(0, pChild);
    return 0;
  }
  const int nAfter = GetChildPosition(pAfter);
  if (nAfter < 0)
    return 0;
  if (nAfter == m_apChildren.GetCount() - 1)
  {
    m_apChildren.Add(pChild);
    return -1;
  }
  m_apChildren.InsertAt(nAfter + 1, pChild);
  return nAfter + 1;
}

// Positions out of range are ignored, which DetachFromParent relies on when the position is -1.
void CCtrlBase::DeleteChild(int nPos)
{
  if (nPos >= 0 && nPos < m_apChildren.GetCount())
    m_apChildren.RemoveAt(nPos, 1);
}

// Leaves m_pParent set. The sibling lookups then find position -1 and answer null.
void CCtrlBase::DetachFromParent()
{
  if (m_pParent != nullptr)
    m_pParent->DeleteChild(m_pParent->GetChildPosition(this));
}

int CCtrlBase::GetChildPosition(const CCtrlBase* pChild) const
{
  if (pChild == nullptr)
    return -1;
  for (int i = 0; i < m_apChildren.GetCount(); ++i)
  {
    if (m_apChildren.GetAt(i) == pChild)
      return i;
  }
  return -1;
}

CCtrlBase* CCtrlBase::GetChildAt(int nPos) const
{
  return nPos >= 0 && nPos < m_apChildren.GetCount() ? m_apChildren.GetAt(nPos) : nullptr;
}

// Starts a walk with nPos as the cursor: three children give 0, 1, 2, then null at 3. Removing a
// child during the walk shifts the later ones down.
CCtrlBase* CCtrlBase::GetFirstChild(int& nPos) const
{
  nPos = -1;
  return GetNextChild(nPos);
}

CCtrlBase* CCtrlBase::GetNextChild(int& nPos) const
{
  ++nPos;
  return GetChildAt(nPos);
}

CCtrlBase* CCtrlBase::GetPreviousChild(int& nPos) const
{
  --nPos;
  return GetChildAt(nPos);
}

CCtrlBase* CCtrlBase::GetLastChild(int& nPos) const
{
  nPos = m_apChildren.GetCount();
  return GetPreviousChild(nPos);
}

CCtrlBase* CCtrlBase::GetNextSibling() const
{
  if (m_pParent == nullptr)
    return nullptr;
  const int nPos = m_pParent->GetChildPosition(this);
  return nPos < 0 ? nullptr : m_pParent->GetChildAt(nPos + 1);
}

CCtrlBase* CCtrlBase::GetPreviousSibling() const
{
  if (m_pParent == nullptr)
    return nullptr;
  const int nPos = m_pParent->GetChildPosition(this);
  return nPos < 0 ? nullptr : m_pParent->GetChildAt(nPos - 1);
}

// Finds the nearest enclosing notebook. pOnPath trails one level behind, so for notebook, panel,
// sizer, text it ends at the panel, whose child position is the page number.
CCtrlBase* CCtrlBase::GetNotebook(int& nPage) const
{
  const CCtrlBase* pOnPath = this;
  for (CCtrlBase* pAbove = m_pParent; pAbove != nullptr; pAbove = pAbove->m_pParent)
  {
    if (pAbove->m_eCtrlType == ctrlNotebook)
    {
      nPage = pAbove->GetChildPosition(pOnPath);
      return pAbove;
    }
    pOnPath = pAbove;
  }
  nPage = -1;
  return nullptr;
}

bool CCtrlBase::MakeVisable()
{
  if (!m_bInNotebook)
    return false;
  int nPage = -1;
  CCtrlBase* pNotebook = GetNotebook(nPage);
  if (pNotebook == nullptr)
    return true;
  wxBookCtrlBase* pBook = wxDynamicCast(pNotebook->GetWindow(), wxBookCtrlBase);
  // The book's page count is checked separately, since the child list and the real pages are two
  // different lists.
  if (pBook != nullptr && nPage >= 0 && static_cast<size_t>(nPage) < pBook->GetPageCount())
    pBook->SetSelection(static_cast<size_t>(nPage));
  // Goes on outward, so a control in nested notebooks gets the page of each one selected.
  if (pNotebook->m_pParent != nullptr)
    pNotebook->m_pParent->MakeVisable();
  return true;
}

// A window can hold one sizer at most, while a sizer takes any number of nested ones.
bool CCtrlBase::CanIAddSizer()
{
  if (IsSizer())
    return true;
  for (int i = 0; i < m_apChildren.GetCount(); ++i)
  {
    if (IsSizerKind(m_apChildren.GetAt(i)->m_eCtrlType))
      return false;
  }
  return true;
}

bool CCtrlBase::CanBeChild(TCtrlType eKind)
{
  switch (m_eChildrenType)
  {
  case childrenNone:
    return false;
  case childrenSizer:
    return IsSizerKind(eKind) && CanIAddSizer();
  case childrenWindows:
    return !IsSizerKind(eKind);
  case childrenPanels:
    return eKind == ctrlPanel;
  case childrenAny:
    return !IsSizerKind(eKind) || CanIAddSizer();
  }
  return false;
}

// A kind that cannot go inside may still fit beside this control, under the same parent.
bool CCtrlBase::CanBeUsedToAdd(TCtrlType eKind)
{
  return CanBeChild(eKind) || (m_pParent != nullptr && m_pParent->CanBeChild(eKind));
}

VCM::CString CCtrlBase::GetMenuLabel(TCtrlType eKind, VCM::CString strLabel)
{
  if (CanBeChild(eKind))
    strLabel += L"(child)";
  return strLabel;
}

// A loaded name that carries the kind's word and a number keeps the next
// generated name above it; a name is never checked for being unique.
void CCtrlBase::SetName(VCM::CString strName)
{
  if (strName.empty())
  {
    const int nNumber = GetNextId();
    const wxString strTitle = GetTitle();
    strName.Printf(L"%s %d", strTitle, nNumber);
  }
  else if (strName.Find(GetTitle()) != wxNOT_FOUND)
  {
    // With the title Button, the name "Button 7" raises a count of 3 to 7 but leaves a count of 9
    // alone. "Button7" has no space, so the tail is the whole name and is not a number.
    const VCM::CString strTail = strName.AfterLast(L' ');
    long nNumber = 0;
    // The upper limit keeps the cast to int exact where long is wider.
    if (strTail.IsNumber(false) && strTail.ToLong(&nNumber) && nNumber <= INT32_MAX &&
        GetCount() < nNumber)
      SetIdCount(static_cast<int>(nNumber));
  }
  m_strName = strName;
}

VCM::CString CCtrlBase::GetName() const
{
  // A bound field takes precedence over the given name.
  return m_strField.empty() ? m_strName : m_strField;
}

VCM::CString CCtrlBase::PreProcessName(const VCM::CString& strName)
{
  // Cuts at the first colon only: "a:b:c" becomes "b:c", and a name ending in its only colon
  // becomes empty.
  const int nColon = strName.Find(L':');
  return nColon == wxNOT_FOUND ? strName : VCM::CString(strName.Mid(static_cast<size_t>(nColon) + 1));
}

} // namespace VWE
} // namespace KOLVEX
