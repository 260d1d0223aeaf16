#include "VWEHistory.h"

#include "VWEControlTree.h"
#include "VWECtrlBase.h"
#include "VWEDisplayPanel.h"
#include "VWEFrame.h"

#include <utility>

namespace KOLVEX {
namespace VWE {

int CHistory::GetNewActionId()
{
  m_bModified = true;
  return ++m_nLastActionId;
}

// What could have been redone goes first. A long list then loses its
// oldest action whole: a deletion undone without some of its controls
// would bring back a container missing children.
void CHistory::TrimList()
{
  if (m_nPosition != -1)
  {
    m_atNodes.RemoveAt(m_nPosition, m_atNodes.GetCount() - m_nPosition);
    m_nPosition = -1;
  }
  if (m_atNodes.GetCount() > MAX_ENTRIES)
    RemoveAction(m_atNodes.GetAt(0).m_nActionId);
}

// The entries of one action stand together from the oldest on.
void CHistory::RemoveAction(int32_t nActionId)
{
  int nCount = 0;
  while (nCount < m_atNodes.GetCount() && m_atNodes.GetAt(nCount).m_nActionId == nActionId)
    ++nCount;
  m_atNodes.RemoveAt(0, nCount);
}

void CHistory::NewAction(CHistoryNode tEntry)
{
  TrimList();
  tEntry.m_nActionId = GetNewActionId();
  m_atNodes.Add(std::move(tEntry));
}

void CHistory::StartMultiAction()
{
  TrimList();
  GetNewActionId();
}

void CHistory::MultiAction(CHistoryNode tEntry)
{
  tEntry.m_nActionId = m_nLastActionId;
  m_atNodes.Add(std::move(tEntry));
}

void CHistory::RenameLastInsert(CCtrlBase* pCtrl)
{
  const int nLast = m_atNodes.GetCount() - 1;
  if (!IsRecording() || m_nPosition != -1 || nLast < 0)
    return;
  CHistoryNode& tEntry = m_atNodes[nLast];
  if (tEntry.m_eActionType == CHistoryNode::actionInsert && tEntry.m_nCtrlId == pCtrl->GetCtrlId())
    tEntry.m_strName = pCtrl->GetName();
}

// Only from recording: a replay started while suspended would toggle into
// recording and record itself.
bool CHistory::Undo()
{
  if (!IsRecording() || m_nPosition == 0 || m_atNodes.GetCount() == 0)
    return false;
  if (m_nPosition == -1)
    m_nPosition = m_atNodes.GetCount();
  int nIndex = m_nPosition - 1;
  const int32_t nActionId = m_atNodes.GetAt(nIndex).m_nActionId;
  ToggleActive();
  CCtrlBase* pRecreated = nullptr;
  for (; nIndex >= 0 && m_atNodes.GetAt(nIndex).m_nActionId == nActionId; --nIndex)
    if (CCtrlBase* pCtrl = UndoEntry(m_atNodes[nIndex]))
      pRecreated = pCtrl;
  m_nPosition = nIndex + 1;
  EndReplay(pRecreated);
  return true;
}

bool CHistory::Redo()
{
  if (!IsRecording() || m_nPosition == -1 || m_nPosition >= m_atNodes.GetCount())
    return false;
  const int nStart = m_nPosition;
  const int32_t nActionId = m_atNodes.GetAt(nStart).m_nActionId;
  int nEnd = nStart;
  while (nEnd < m_atNodes.GetCount() && m_atNodes.GetAt(nEnd).m_nActionId == nActionId)
    ++nEnd;
  const std::unordered_set<int32_t> anDeleted = DeletedIds(nStart, nEnd);
  ToggleActive();
  CCtrlBase* pRecreated = nullptr;
  for (int nIndex = nStart; nIndex < nEnd; ++nIndex)
  {
    CHistoryNode& tEntry = m_atNodes[nIndex];
    // A deletion recorded children before their parent: the parent's own
    // entry takes them along at once.
    if (tEntry.m_eActionType == CHistoryNode::actionDelete && anDeleted.count(tEntry.m_nParentId) != 0)
      continue;
    if (CCtrlBase* pCtrl = RedoEntry(tEntry))
      pRecreated = pCtrl;
  }
  m_nPosition = nEnd;
  EndReplay(pRecreated);
  if (m_nPosition == m_atNodes.GetCount())
    m_nPosition = -1;
  return true;
}

std::unordered_set<int32_t> CHistory::DeletedIds(int nStart, int nEnd) const
{
  std::unordered_set<int32_t> anIds;
  for (int nIndex = nStart; nIndex < nEnd; ++nIndex)
    if (m_atNodes.GetAt(nIndex).m_eActionType == CHistoryNode::actionDelete)
      anIds.insert(m_atNodes.GetAt(nIndex).m_nCtrlId);
  return anIds;
}

void CHistory::EndReplay(CCtrlBase* pRecreated)
{
  m_mapRecreated.clear();
  ToggleActive();
  CDisplayPanel* pCanvas = GetCanvas();
  if (pCanvas == nullptr)
    return;
  if (pRecreated != nullptr)
    pCanvas->SetSelection(pRecreated, true);
  pCanvas->RefitPanel(nullptr);
}

CCtrlBase* CHistory::UndoEntry(CHistoryNode& tEntry)
{
  switch (tEntry.m_eActionType)
  {
  case CHistoryNode::actionInsert:
    DeleteCtrl(tEntry.m_nCtrlId);
    return nullptr;
  case CHistoryNode::actionDelete:
  {
    CCtrlBase* pCtrl = Recreate(tEntry);
    if (pCtrl != nullptr)
      ApplyProperties(pCtrl->GetCtrlId(), tEntry.m_tPropertiesAfter);
    return pCtrl;
  }
  case CHistoryNode::actionCut:
    PasteCtrl(tEntry, true);
    return nullptr;
  case CHistoryNode::actionPaste:
    CutCtrl(tEntry.m_nCtrlId);
    return nullptr;
  case CHistoryNode::actionProperties:
    ApplyProperties(tEntry.m_nCtrlId, tEntry.m_tPropertiesBefore);
    return nullptr;
  }
  return nullptr;
}

CCtrlBase* CHistory::RedoEntry(CHistoryNode& tEntry)
{
  switch (tEntry.m_eActionType)
  {
  case CHistoryNode::actionInsert:
    return Recreate(tEntry);
  case CHistoryNode::actionDelete:
    DeleteCtrl(tEntry.m_nCtrlId);
    return nullptr;
  case CHistoryNode::actionCut:
    CutCtrl(tEntry.m_nCtrlId);
    return nullptr;
  case CHistoryNode::actionPaste:
    PasteCtrl(tEntry, false);
    return nullptr;
  case CHistoryNode::actionProperties:
    ApplyProperties(tEntry.m_nCtrlId, tEntry.m_tPropertiesAfter);
    return nullptr;
  }
  return nullptr;
}

// The parent is required: in place of a lost one the control would land in
// the root. A sibling that is named but gone leaves no place to stand. An
// empty name stays empty: naming with it would make up a new name.
CCtrlBase* CHistory::Recreate(const CHistoryNode& tEntry)
{
  CDisplayPanel* pCanvas = GetCanvas();
  CCtrlBase* pParent = FindCtrl(tEntry.m_nParentId);
  CCtrlBase* pSibling = FindCtrl(tEntry.m_nSiblingId);
  if (pCanvas == nullptr || pParent == nullptr || (tEntry.m_nSiblingId >= 0 && pSibling == nullptr))
    return nullptr;
  CCtrlBase* pCtrl = pCanvas->InsertCtrl(pParent, pSibling, static_cast<CCtrlBase::TCtrlType>(tEntry.m_eCtrlType),
                                         tEntry.m_nCtrlId);
  if (pCtrl == nullptr)
    return nullptr;
  m_mapRecreated[pCtrl->GetCtrlId()] = pCtrl;
  if (!tEntry.m_strName.empty())
    pCtrl->SetName(tEntry.m_strName);
  return pCtrl;
}

// The canvas deletes and cuts its selected control: the entry's own control
// is made the selection first, and nothing happens when it is gone.
void CHistory::DeleteCtrl(int32_t nCtrlId)
{
  CCtrlBase* pCtrl = FindCtrl(nCtrlId);
  if (pCtrl == nullptr)
    return;
  m_mapRecreated.clear();
  SelectCtrl(pCtrl);
  GetCanvas()->DeleteSelectedCtrl();
}

void CHistory::CutCtrl(int32_t nCtrlId)
{
  CCtrlBase* pCtrl = FindCtrl(nCtrlId);
  if (pCtrl == nullptr)
    return;
  m_mapRecreated.clear();
  SelectCtrl(pCtrl);
  GetCanvas()->CutSelectedCtrl();
}

// An undone cut puts back only its own control: a later cut may have
// replaced it on the clipboard.
void CHistory::PasteCtrl(const CHistoryNode& tEntry, bool bOnlyItsOwn)
{
  CDisplayPanel* pCanvas = GetCanvas();
  if (pCanvas == nullptr || pCanvas->m_pClipboardCtrl == nullptr)
    return;
  if (bOnlyItsOwn && pCanvas->m_pClipboardCtrl->GetCtrlId() != tEntry.m_nCtrlId)
    return;
  CCtrlBase* pParent = FindCtrl(tEntry.m_nParentId);
  CCtrlBase* pSibling = FindCtrl(tEntry.m_nSiblingId);
  if (pParent == nullptr || (tEntry.m_nSiblingId >= 0 && pSibling == nullptr))
    return;
  pCanvas->PasteCtrl(pParent, pSibling);
}

// A set is applied once per pass; the marks of the last replay go first.
void CHistory::ApplyProperties(int32_t nCtrlId, CProperties& properties)
{
  CCtrlBase* pCtrl = FindCtrl(nCtrlId);
  if (pCtrl == nullptr)
    return;
  properties.ResetProcessing();
  pCtrl->UpdateFromProperties(properties);
}

void CHistory::SelectCtrl(CCtrlBase* pCtrl)
{
  IControlTree* pTree = GetTree();
  if (pTree != nullptr && pCtrl->GetTreeItem().IsOk())
    pTree->SetSelection(pCtrl->GetTreeItem());
  CDisplayPanel* pCanvas = GetCanvas();
  if (pCanvas->GetSelectedCtrl() != pCtrl)
    pCanvas->SetSelection(pCtrl, false);
}

// A control this replay re-created is known without a walk through the
// tree; every deletion or cut forgets them, since it may take them along.
CCtrlBase* CHistory::FindCtrl(int32_t nCtrlId) const
{
  auto itFound = m_mapRecreated.find(nCtrlId);
  if (itFound != m_mapRecreated.end())
    return itFound->second;
  IControlTree* pTree = GetTree();
  return pTree != nullptr && nCtrlId >= 0 ? pTree->GetCtrlBaseFromId(nCtrlId) : nullptr;
}

CDisplayPanel* CHistory::GetCanvas() const
{
  return m_pFrame != nullptr ? m_pFrame->m_pDisplayPanel : nullptr;
}

IControlTree* CHistory::GetTree() const
{
  return m_pFrame != nullptr ? m_pFrame->m_pDisplayTree : nullptr;
}

void CHistory::Reset(bool bModified)
{
  m_nPosition = -1;
  m_nLastActionId = 0;
  m_nActiveState = stateSuspended;
  m_bModified = bModified;
  m_atNodes.RemoveAll(true);
}

} // namespace VWE
} // namespace KOLVEX
