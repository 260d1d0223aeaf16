/*
 * Merges two depth-first lists into one reported tree, using one cursor per list. ProcessFolder
 * reports a folder, steps past it and lets ProcessChildren handle the entries whose parent id
 * matches; that in turn calls ProcessFolder or ProcessFile for each child. PickSide decides
 * whether the two current entries pair up or one goes alone, and only the sides taken advance.
 * Child states flow back up, so a folder's final state is known when it is closed.
 */
#include "VWCDataManager.h"

namespace KOLVEX {
namespace VWC {

using VRO::TFileHashInfo;

CDataManager::CDataManager()
  : m_nLeftPos(0), m_nRightPos(0), m_pOutput(nullptr), m_bRootPending(false), m_leftIndex(m_aLeft),
    m_rightIndex(m_aRight)
{
}

bool CDataManager::CreateTrees(const TList& left, const TList& right, CCompareOutputBase* pOutput)
{
  m_aLeft = left;
  m_aRight = right;
  m_pOutput = pOutput;
  m_pOutput->BeginDataAdd();
  m_bRootPending = true;
  // The cursors start at 0 in the constructor and are not reset here, so a second walk would need
  // a new manager.
  ProcessFolder(m_aLeft.GetSize() > 0 ? &m_aLeft[0] : nullptr, m_aRight.GetSize() > 0 ? &m_aRight[0] : nullptr);
  m_pOutput->EndDataAdd();
  return true;
}

bool CDataManager::Compare(const TFileHashInfo* a, const TFileHashInfo* b) const
{
  return a->bFolder == b->bFolder && a->strName == b->strName;
}

int CDataManager::GetId(const TFileHashInfo* info, TSide side) const
{
  if (info == nullptr)
    return -1;
  return side == SIDE_LEFT ? m_nLeftPos : m_nRightPos;
}

void CDataManager::IncrementPos(const TFileHashInfo* info, TSide side)
{
  int& nPos = Cursor(side);
  if (info == nullptr || nPos == -1)
    return;
  ++nPos;
  // A cursor may rest one past the end and becomes -1 only on a further step; GetInfo treats both
  // as no entry.
  if (nPos > List(side).GetSize())
    nPos = -1;
}

void CDataManager::GetInfo(TFileHashInfo*& info, TSide side)
{
  // A null entry stays null, so a side found missing or finished is not picked up again within
  // this folder.
  if (info == nullptr)
    return;
  const int nPos = Cursor(side);
  const TList& list = List(side);
  info = nPos >= 0 && nPos < list.GetSize() ? &list[nPos] : nullptr;
}

int CDataManager::Find(TList& list, int nPos, TFileHashInfo* info)
{
  if (nPos < 0 || nPos >= list.GetSize())
    return -1;
  // The list is recognised by its address, so callers must pass the member list itself, not a
  // copy.
  CNameIndex& index = &list == &m_aLeft ? m_leftIndex : m_rightIndex;
  return index.Find(nPos, list[nPos].nParentID, *info);
}

int CDataManager::PickSide(TFileHashInfo* l, TFileHashInfo* r)
{
  if (l == nullptr || r == nullptr || Compare(l, r))
    return 2;
  // When the kinds differ the folder goes first, alone, and the file waits for the next round.
  if (l->bFolder != r->bFolder)
    return l->IsFolder() ? 0 : 1;
  const int nRight = Find(m_aRight, m_nRightPos, l);
  const int nLeft = Find(m_aLeft, m_nLeftPos, r);
  // Both names occur later on the other side, so the nearer match wins. With files x, p, y on the
  // left and y, x on the right, x is 1 away and y is 2 away: the right y goes alone, then x pairs
  // with x.
  if (nRight != -1 && nLeft != -1)
    return nRight <= nLeft ? 1 : 0;
  // An entry without a counterpart ahead goes alone; if neither has one, the left goes first.
  return nRight == -1 ? 0 : 1;
}

TFileHashInfo* CDataManager::GetValidInfo(TFileHashInfo* l, TFileHashInfo* r)
{
  if (l == nullptr)
    return r;
  if (r == nullptr)
    return l;
  if (l->bFolder != r->bFolder)
    return l->IsFolder() ? l : r;
  // Follows PickSide's choice, so the name and kind come from an entry that is really being
  // reported.
  return PickSide(l, r) == 1 ? r : l;
}

void CDataManager::Report(bool bFolder, TFileHashInfo* l, TFileHashInfo* r, TState state)
{
  const VCM::CString& strName = GetValidInfo(l, r)->strName;
  const unsigned nLeftID = l != nullptr ? l->nID : 0;
  const unsigned nRightID = r != nullptr ? r->nID : 0;
  const unsigned nLeftRev = l != nullptr ? l->nRevision : 0;
  const unsigned nRightRev = r != nullptr ? r->nRevision : 0;
  if (bFolder)
    m_pOutput->AddFolder(GetId(l, SIDE_LEFT), GetId(r, SIDE_RIGHT), strName, state, nLeftID, nRightID, nLeftRev,
                         nRightRev);
  else
    m_pOutput->AddFile(GetId(l, SIDE_LEFT), GetId(r, SIDE_RIGHT), strName, state, nLeftID, nRightID, nLeftRev,
                       nRightRev);
}

CDataManager::TState CDataManager::ProcessFile(TFileHashInfo* l, TFileHashInfo* r)
{
  TState state = CCompareOutputBase::STATE_RIGHT_ONLY;
  if (l != nullptr && r != nullptr)
    state = l->SameHash(*r) ? CCompareOutputBase::STATE_SAME : CCompareOutputBase::STATE_CHANGED;
  else if (l != nullptr)
    state = CCompareOutputBase::STATE_LEFT_ONLY;
  Report(false, l, r, state);
  return state;
}

CDataManager::TState CDataManager::ProcessFolder(TFileHashInfo* l, TFileHashInfo* r)
{
  TState state = CCompareOutputBase::STATE_RIGHT_ONLY;
  if (l != nullptr && r != nullptr)
    state = CCompareOutputBase::STATE_SAME;
  else if (l != nullptr)
    state = CCompareOutputBase::STATE_LEFT_ONLY;
  const bool bReported = !m_bRootPending;
  m_bRootPending = false;
  if (bReported)
    Report(true, l, r, state);
  // Ids are unsigned on the wire; -2 stands for a side without this folder
  // and matches no parent id.
  const int64_t nLeftFolder = l != nullptr ? static_cast<int64_t>(l->nID) : -2;
  const int64_t nRightFolder = r != nullptr ? static_cast<int64_t>(r->nID) : -2;
  // Moves on only after Report, which reads the folder's positions from the cursors. A missing
  // side's cursor stays where it is.
  IncrementPos(l, SIDE_LEFT);
  IncrementPos(r, SIDE_RIGHT);
  GetInfo(l, SIDE_LEFT);
  GetInfo(r, SIDE_RIGHT);
  state = ProcessChildren(nLeftFolder, nRightFolder, l, r, state);
  if (bReported)
    m_pOutput->CloseFolder(state);
  return state;
}

CDataManager::TState CDataManager::ProcessChildren(int64_t nLeftFolder, int64_t nRightFolder, TFileHashInfo* l,
                                                   TFileHashInfo* r, TState state)
{
  const auto childOf = [](const TFileHashInfo* entry, int64_t nFolder) {
    return entry != nullptr && static_cast<int64_t>(entry->nParentID) == nFolder;
  };
  // Depth-first order makes this enough: once a child's subtree is consumed, the cursor stands on
  // the next sibling or outside the folder.
  while (childOf(l, nLeftFolder) || childOf(r, nRightFolder))
  {
    if (!childOf(l, nLeftFolder))
      l = nullptr;
    if (!childOf(r, nRightFolder))
      r = nullptr;
    const TFileHashInfo* v = GetValidInfo(l, r);
    const int nPick = PickSide(l, r);
    TFileHashInfo* pLeft = nPick == 1 ? nullptr : l;
    TFileHashInfo* pRight = nPick == 0 ? nullptr : r;
    TState child;
    // ProcessFolder moves the cursors past the folder and its contents itself; a file's cursors
    // are moved here.
    if (v->IsFolder())
      child = ProcessFolder(pLeft, pRight);
    else
    {
      child = ProcessFile(pLeft, pRight);
      IncrementPos(pLeft, SIDE_LEFT);
      IncrementPos(pRight, SIDE_RIGHT);
    }
    // Only a paired folder can turn from same to changed; a one-sided folder keeps its state
    // whatever its children report.
    if (state == CCompareOutputBase::STATE_SAME && child != CCompareOutputBase::STATE_SAME)
      state = CCompareOutputBase::STATE_CHANGED;
    GetInfo(l, SIDE_LEFT);
    GetInfo(r, SIDE_RIGHT);
  }
  return state;
}

} // namespace VWC
} // namespace KOLVEX
