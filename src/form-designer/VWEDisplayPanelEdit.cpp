// The canvas's structural edits: where a control's wx object goes under its
// parent, and deleting, cutting and pasting controls.

#include "VWEDisplayPanel.h"

#include "VWEControlTree.h"
#include "VWEFrame.h"
#include "VWEProperties.h"
#include "VWESizerCtrlBase.h"

#include <wx/bookctrl.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWE {

namespace {

const int STRETCHED = wxEXPAND | wxALL;
const int BORDER = 5;
const wchar_t* const NEW_TAB = L"Tab";

wxSizer* SizerOf(CCtrlBase* pCtrl)
{
  return static_cast<CSizerCtrlBase*>(pCtrl)->GetSizer();
}

wxBookCtrlBase* BookOf(CCtrlBase* pCtrl)
{
  return wxDynamicCast(pCtrl->GetWindow(), wxBookCtrlBase);
}

// The control that takes the selection when this one goes.
CCtrlBase* Successor(CCtrlBase* pCtrl)
{
  CCtrlBase* pNext = pCtrl->GetNextSibling();
  return pNext != nullptr ? pNext : pCtrl->GetParent();
}

CHistoryNode EntryFor(CHistoryNode::TActionType eAction, CCtrlBase* pCtrl, CCtrlBase* pParent, CCtrlBase* pSibling)
{
  return CHistoryNode(pCtrl->GetCtrlId(), pParent != nullptr ? pParent->GetCtrlId() : -1,
                      pSibling != nullptr ? pSibling->GetCtrlId() : -1, eAction, pCtrl->GetCtrlType(),
                      pCtrl->GetName());
}

void ForgetTreeItems(CCtrlBase* pCtrl)
{
  pCtrl->SetTreeItem(wxTreeItemId());
  int nPos = 0;
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
    ForgetTreeItems(pChild);
}

} // namespace

// nPos is the child's place from AddChild: -1 is the end.
void CDisplayPanel::PlaceCtrl(CCtrlBase* pParent, CCtrlBase* pCtrl, int nPos)
{
  if (pParent->IsSizer())
  {
    wxSizer* pSizer = SizerOf(pParent);
    const bool bStretched = pCtrl->IsSizer() || pCtrl->GetCtrlType() == CCtrlBase::ctrlPanel;
    wxSizerItem* pItem = pCtrl->IsSizer() ? new wxSizerItem(SizerOf(pCtrl), bStretched ? 1 : 0, STRETCHED, BORDER, nullptr)
                                          : new wxSizerItem(pCtrl->GetWindow(), bStretched ? 1 : 0,
                                                            bStretched ? STRETCHED : wxALL, BORDER, nullptr);
    if (nPos < 0)
      pSizer->Add(pItem);
    else
      pSizer->Insert(static_cast<size_t>(nPos), pItem);
    return;
  }
  if (pCtrl->IsSizer())
  {
    pParent->GetWindow()->SetSizer(SizerOf(pCtrl), true);
    return;
  }
  wxBookCtrlBase* pBook = pParent->GetCtrlType() == CCtrlBase::ctrlNotebook ? BookOf(pParent) : nullptr;
  if (pBook == nullptr)
    return;
  if (nPos < 0)
    pBook->AddPage(pCtrl->GetWindow(), NEW_TAB, false);
  else
    pBook->InsertPage(static_cast<size_t>(nPos), pCtrl->GetWindow(), NEW_TAB, false);
}

// Takes the control's wx object out of its parent's without deleting it; a
// notebook page is destroyed with its window when asked, and then true.
bool CDisplayPanel::ReleaseCtrl(CCtrlBase* pParent, CCtrlBase* pCtrl, int nPos, bool bDestroyPage)
{
  if (pParent == nullptr)
    return false;
  if (pParent->IsSizer())
  {
    if (pCtrl->IsSizer())
      SizerOf(pParent)->Detach(SizerOf(pCtrl));
    else
      SizerOf(pParent)->Detach(pCtrl->GetWindow());
    return false;
  }
  wxBookCtrlBase* pBook = pParent->GetCtrlType() == CCtrlBase::ctrlNotebook ? BookOf(pParent) : nullptr;
  if (pBook != nullptr && nPos >= 0 && static_cast<size_t>(nPos) < pBook->GetPageCount())
  {
    if (bDestroyPage)
      return pBook->DeletePage(static_cast<size_t>(nPos));
    pBook->RemovePage(static_cast<size_t>(nPos));
    return false;
  }
  if (pCtrl->IsSizer())
    pParent->GetWindow()->SetSizer(nullptr, false);
  return false;
}

// The tree removes the items below with the control's own.
void CDisplayPanel::RemoveTreeItems(CCtrlBase* pCtrl)
{
  IControlTree* pTree = GetTree();
  if (pTree != nullptr && pCtrl->GetTreeItem().IsOk())
    pTree->Delete(pCtrl->GetTreeItem());
  ForgetTreeItems(pCtrl);
}

void CDisplayPanel::DeleteSelectedCtrl()
{
  CCtrlBase* pCtrl = m_pSelectedCtrl;
  if (pCtrl == nullptr || pCtrl == m_pRootCtrl)
    return;
  CCtrlBase* pNext = Successor(pCtrl);
  if (m_tHistory.IsRecording())
    m_tHistory.StartMultiAction();
  m_pSelectedCtrl = pNext;
  DeleteCtrl(pCtrl);
  SetSelection(pNext, true);
  RefitAfterEdit();
}

void CDisplayPanel::DeleteCtrl(CCtrlBase* pCtrl)
{
  if (pCtrl == nullptr || pCtrl == m_pRootCtrl)
    return;
  RemoveCtrl(pCtrl, true);
}

// Children first, last to first, so a deletion records the deepest and
// last children first and the control itself last.
void CDisplayPanel::RemoveCtrl(CCtrlBase* pCtrl, bool bRecord)
{
  int nPos = 0;
  for (CCtrlBase* pChild = pCtrl->GetLastChild(nPos); pChild != nullptr; pChild = pCtrl->GetLastChild(nPos))
    RemoveCtrl(pChild, bRecord);
  CCtrlBase* pParent = pCtrl->GetParent();
  if (bRecord && m_tHistory.IsRecording())
  {
    CHistoryNode tEntry = EntryFor(CHistoryNode::actionDelete, pCtrl, pParent, pCtrl->GetPreviousSibling());
    pCtrl->GetProperties(tEntry.m_tPropertiesAfter);
    m_tHistory.MultiAction(tEntry);
  }
  RemoveTreeItems(pCtrl);
  if (m_pSelectedCtrl == pCtrl)
    m_pSelectedCtrl = pParent;
  const int nChildPos = pParent != nullptr ? pParent->GetChildPosition(pCtrl) : -1;
  pCtrl->DetachFromParent();
  if (!ReleaseCtrl(pParent, pCtrl, nChildPos, true))
    delete pCtrl;
}

// A window control moves with its own children; a sizer's windows are
// its host's children, so each of them moves.
void CDisplayPanel::MoveWindows(CCtrlBase* pCtrl, wxWindow* pTo)
{
  if (!pCtrl->IsSizer())
  {
    pCtrl->GetWindow()->Reparent(pTo);
    return;
  }
  int nPos = 0;
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
    MoveWindows(pChild, pTo);
}

void CDisplayPanel::DestroyClipboardCtrl()
{
  CCtrlBase* pCtrl = m_pClipboardCtrl;
  m_pClipboardCtrl = nullptr;
  if (pCtrl != nullptr)
    RemoveCtrl(pCtrl, false);
}

// The cut control waits hidden in the canvas's holder, so that deleting its
// old container or loading another form cannot destroy it under the
// clipboard.
void CDisplayPanel::CutSelectedCtrl()
{
  CCtrlBase* pCtrl = m_pSelectedCtrl;
  if (pCtrl == nullptr || pCtrl == m_pRootCtrl)
    return;
  CCtrlBase* pNext = Successor(pCtrl);
  CCtrlBase* pParent = pCtrl->GetParent();
  if (m_tHistory.IsRecording())
    m_tHistory.NewAction(EntryFor(CHistoryNode::actionCut, pCtrl, pParent, pCtrl->GetPreviousSibling()));
  RemoveTreeItems(pCtrl);
  const int nPos = pParent->GetChildPosition(pCtrl);
  pCtrl->DetachFromParent();
  ReleaseCtrl(pParent, pCtrl, nPos, false);
  pCtrl->SetParent(nullptr);
  if (!pCtrl->IsSizer())
    pCtrl->GetWindow()->Hide();
  MoveWindows(pCtrl, m_pClipboardHolder);
  DestroyClipboardCtrl();
  m_pClipboardCtrl = pCtrl;
  SetSelection(pNext, true);
  RefitAfterEdit();
}

bool CDisplayPanel::PasteCtrl(CCtrlBase* pParent, CCtrlBase* pAfter)
{
  CCtrlBase* pCtrl = m_pClipboardCtrl;
  if (pCtrl == nullptr || pParent == nullptr || !CanTake(pParent, pAfter, pCtrl->GetCtrlType()))
    return false;
  m_pClipboardCtrl = nullptr;
  pCtrl->SetParent(pParent);
  const int nPos = pParent->AddChild(pCtrl, pAfter);
  MoveWindows(pCtrl, pParent->GetWindow());
  PlaceCtrl(pParent, pCtrl, nPos);
  if (!pCtrl->IsSizer())
    pCtrl->GetWindow()->Show();
  if (!m_tHistory.IsSuspended())
    RemakeTreeNodes(pCtrl, pAfter, true);
  if (m_tHistory.IsRecording())
    m_tHistory.NewAction(EntryFor(CHistoryNode::actionPaste, pCtrl, pParent, pAfter));
  RefitAfterEdit();
  return true;
}

// A replay lays the form out once at its end, not once per control.
void CDisplayPanel::RefitAfterEdit()
{
  if (!m_tHistory.IsReplaying())
    RefitPanel(nullptr);
}

bool CDisplayPanel::CanPasteChild()
{
  return m_pClipboardCtrl != nullptr && m_pSelectedCtrl != nullptr &&
         m_pSelectedCtrl->CanBeChild(m_pClipboardCtrl->GetCtrlType());
}

bool CDisplayPanel::CanPasteSibling()
{
  return m_pClipboardCtrl != nullptr && m_pSelectedCtrl != nullptr && m_pSelectedCtrl->GetParent() != nullptr &&
         m_pSelectedCtrl->GetParent()->CanBeChild(m_pClipboardCtrl->GetCtrlType());
}

} // namespace VWE
} // namespace KOLVEX
