/*
 * Pairs two depth-first lists of folders and files and reports each pair or one-sided entry to an
 * output. Run() copies the lists and starts one recursion in Folder(), which calls itself for
 * subfolders and File() for files. Both report the positions in m_pos, so a cursor may move only
 * after its entry has been reported. Pick() chooses the side to go next with the help of Find(),
 * and Valid() gives the entry that stands for the pair. Nothing is reset between runs, so each run
 * needs a new object.
 */
#include "LiteralWalk.h"

#include <cstring>

namespace KOLVEX {
namespace TEST {

namespace {

// Kind and name alone make a pair; IDs, revisions and hashes may differ.
bool Same(const VRO::TFileHashInfo* a, const VRO::TFileHashInfo* b)
{
  return a->bFolder == b->bFolder && a->strName == b->strName;
}

} // namespace

void CLiteralWalk::Run(const VWC::CDataManager::TList& left, const VWC::CDataManager::TList& right,
                       VWC::CCompareOutputBase& output)
{
  for (int i = 0; i < left.GetSize(); ++i)
    m_lists[0].push_back(left[i]);
  for (int i = 0; i < right.GetSize(); ++i)
    m_lists[1].push_back(right[i]);
  m_pOutput = &output;
  output.BeginDataAdd();
  // An empty list has no first element to point to, so its root is null and the whole walk is
  // one-sided.
  Folder(m_lists[0].empty() ? nullptr : &m_lists[0][0], m_lists[1].empty() ? nullptr : &m_lists[1][0]);
  output.EndDataAdd();
}

const CLiteralWalk::TInfo* CLiteralWalk::At(int nSide) const
{
  const int nPos = m_pos[nSide];
  if (nPos < 0 || nPos >= static_cast<int>(m_lists[nSide].size()))
    return nullptr;
  return &m_lists[nSide][nPos];
}

// The distance from the cursor to the match, 0 being the cursor's own entry, or -1. The cursor
// must be on an entry. Entries of other parents are stepped over but still counted, so a subtree
// in between makes a match farther away.
int CLiteralWalk::Find(int nSide, const TInfo* info) const
{
  const std::vector<TInfo>& list = m_lists[nSide];
  const int nPos = m_pos[nSide];
  const uint32_t nParent = list[nPos].nParentID;
  for (int i = nPos; i < static_cast<int>(list.size()); ++i)
    if (list[i].nParentID == nParent && Same(info, &list[i]))
      return i - nPos;
  return -1;
}

// Gives 0 for the left entry alone, 1 for the right alone and 2 for both. A null side also gives
// 2: the callee then receives one null entry and reports the other as one-sided.
int CLiteralWalk::Pick(const TInfo* l, const TInfo* r) const
{
  if (l == nullptr || r == nullptr || Same(l, r))
    return 2;
  if (l->bFolder != r->bFolder)
    return l->bFolder != 0 ? 0 : 1;
  const int dR = Find(1, l);
  const int dL = Find(0, r);
  // The side whose partner is nearer waits, and the other goes first. For x, y against y, x both
  // distances are 1, and the tie sends the right y out alone before x pairs with x.
  if (dR != -1 && dL != -1)
    return dR <= dL ? 1 : 0;
  if (dR == -1)
    return 0;
  return 1;
}

const CLiteralWalk::TInfo* CLiteralWalk::Valid(const TInfo* l, const TInfo* r) const
{
  if (l == nullptr)
    return r;
  if (r == nullptr)
    return l;
  if (l->bFolder != r->bFolder)
    return l->bFolder != 0 ? l : r;
  return Pick(l, r) == 1 ? r : l;
}

// A null entry leaves its cursor alone, so callers may advance both sides without asking which one
// took part. A cursor equal to the list's size is the end, where At() gives null.
void CLiteralWalk::Advance(const TInfo* info, int nSide)
{
  if (info == nullptr || m_pos[nSide] == -1)
    return;
  m_pos[nSide] += 1;
  if (m_pos[nSide] > static_cast<int>(m_lists[nSide].size()))
    m_pos[nSide] = -1;
}

CLiteralWalk::TState CLiteralWalk::File(const TInfo* l, const TInfo* r)
{
  TState state;
  if (l != nullptr && r != nullptr)
    state = std::memcmp(l->aHash, r->aHash, 20) != 0 ? VWC::CCompareOutputBase::STATE_CHANGED
                                                     : VWC::CCompareOutputBase::STATE_SAME;
  else if (l != nullptr)
    state = VWC::CCompareOutputBase::STATE_LEFT_ONLY;
  else
    state = VWC::CCompareOutputBase::STATE_RIGHT_ONLY;
  m_pOutput->AddFile(l ? m_pos[0] : -1, r ? m_pos[1] : -1, Valid(l, r)->strName, state, l ? l->nID : 0,
                     r ? r->nID : 0, l ? l->nRevision : 0, r ? r->nRevision : 0);
  return state;
}

CLiteralWalk::TState CLiteralWalk::Folder(const TInfo* l, const TInfo* r)
{
  TState state = VWC::CCompareOutputBase::STATE_RIGHT_ONLY;
  if (l != nullptr && r != nullptr)
    state = VWC::CCompareOutputBase::STATE_SAME;
  else if (l != nullptr)
    state = VWC::CCompareOutputBase::STATE_LEFT_ONLY;
  // Cleared before any recursion, so only the outermost call is the root, even with one side
  // empty. The root is neither opened nor closed in the output.
  const bool bRoot = m_bFirst;
  m_bFirst = false;
  if (!bRoot)
    m_pOutput->AddFolder(l ? m_pos[0] : -1, r ? m_pos[1] : -1, Valid(l, r)->strName, state, l ? l->nID : 0,
                         r ? r->nID : 0, l ? l->nRevision : 0, r ? r->nRevision : 0);
  // Parent IDs are unsigned, so in the wider signed type none can equal -2: a missing side never
  // claims a child.
  const long long nLeftFolder = l ? static_cast<long long>(l->nID) : -2;
  const long long nRightFolder = r ? static_cast<long long>(r->nID) : -2;
  Advance(l, 0);
  Advance(r, 1);
  const bool bLeftOpen = l != nullptr;
  const bool bRightOpen = r != nullptr;
  l = bLeftOpen ? At(0) : nullptr;
  r = bRightOpen ? At(1) : nullptr;
  bool bLeftLive = bLeftOpen;
  bool bRightLive = bRightOpen;
  while ((l != nullptr && l->nParentID == nLeftFolder) || (r != nullptr && r->nParentID == nRightFolder))
  {
    // A side ends at its first entry with another parent and does not come back in this call, even
    // if later entries name this folder.
    if (l != nullptr && l->nParentID != nLeftFolder)
      bLeftLive = false;
    if (r != nullptr && r->nParentID != nRightFolder)
      bRightLive = false;
    if (!bLeftLive)
      l = nullptr;
    if (!bRightLive)
      r = nullptr;
    const TInfo* v = Valid(l, r);
    const int p = Pick(l, r);
    TState child;
    // Folder() steps over its own entry and File() does not, hence the Advance() calls in the file
    // branches only.
    if (v->bFolder != 0)
      child = p == 2 ? Folder(l, r) : p == 0 ? Folder(l, nullptr) : Folder(nullptr, r);
    else if (p == 2)
    {
      child = File(l, r);
      Advance(l, 0);
      Advance(r, 1);
    }
    else if (p == 0)
    {
      child = File(l, nullptr);
      Advance(l, 0);
    }
    else
    {
      child = File(nullptr, r);
      Advance(r, 1);
    }
    // Only a folder on both sides can turn to changed. AddFolder() has already reported the first
    // state; CloseFolder() carries the final one.
    if (state == VWC::CCompareOutputBase::STATE_SAME && child != VWC::CCompareOutputBase::STATE_SAME)
      state = VWC::CCompareOutputBase::STATE_CHANGED;
    l = bLeftLive && l != nullptr ? At(0) : nullptr;
    r = bRightLive && r != nullptr ? At(1) : nullptr;
  }
  if (!bRoot)
    m_pOutput->CloseFolder(state);
  return state;
}

} // namespace TEST
} // namespace KOLVEX
