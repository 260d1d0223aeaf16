// The walks of CNode over its children, its parents and its links.

#include "VWXFilterObject.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"

#include <utility>
#include <vector>

namespace KOLVEX {
namespace VWX {

int CNode::GetChildCount()
{
  Refresh(0, false, false);
  return m_aChildren.GetCount();
}

int CNode::GetChildCount(const TNodeType& nType)
{
  Refresh(0, false, false);
  int nCount = 0;
  for (int i = 0; i < m_aChildren.GetCount(); ++i)
  {
    if (m_aChildren[i].GetType() == nType)
      ++nCount;
  }
  return nCount;
}

bool CNode::GetFirstChildItem(CNodePtr& child, unsigned int& nCursor)
{
  nCursor = 0;
  return GetNextChildItem(child, nCursor);
}

bool CNode::GetNextChildItem(CNodePtr& child, unsigned int& nCursor)
{
  Refresh(0, false, false);
  while (nCursor < static_cast<unsigned int>(m_aChildren.GetCount()))
  {
    CNodePtr candidate = m_aChildren[static_cast<int>(nCursor)];
    ++nCursor;
    if (candidate && (!candidate->OnlyDisplayedWithChildren() || candidate->GetChildCount() > 0))
    {
      child = candidate;
      return true;
    }
  }
  return false;
}

bool CNode::GetFirstTreeChildItem(CNodePtr& child, unsigned int& nCursor)
{
  nCursor = 0;
  if (IsTreeLeaf())
    return false;
  return GetFirstChildItem(child, nCursor);
}

bool CNode::GetNextTreeChildItem(CNodePtr& child, unsigned int& nCursor)
{
  return GetNextChildItem(child, nCursor);
}

bool CNode::GetFirstListChildItem(CNodePtr& child, unsigned int& nCursor)
{
  return GetFirstChildItem(child, nCursor);
}

bool CNode::GetNextListChildItem(CNodePtr& child, unsigned int& nCursor)
{
  return GetNextChildItem(child, nCursor);
}

namespace {

// A filter acts only in the window whose filter bar attached it last, and
// only while it holds a text.
bool PassesFilter(CFilterObject* pFilter, CNodePtr child, int nWindowID)
{
  return pFilter == nullptr || pFilter->GetFilterWndID() != nWindowID || !pFilter->HasFilter() ||
         pFilter->IncludeChild(child);
}

} // namespace

// The handle is set only on an answer, as with the unfiltered walk.
bool CNode::GetFirstFilteredListChildItem(CNodePtr& child, unsigned int& nCursor, int nWindowID)
{
  CNodePtr candidate;
  for (bool bMore = GetFirstListChildItem(candidate, nCursor); bMore;
       bMore = GetNextListChildItem(candidate, nCursor))
  {
    if (PassesFilter(GetRawFilterObject(), candidate, nWindowID))
    {
      child = candidate;
      return true;
    }
  }
  return false;
}

bool CNode::GetNextFilteredListChildItem(CNodePtr& child, unsigned int& nCursor, int nWindowID)
{
  CNodePtr candidate;
  while (GetNextListChildItem(candidate, nCursor))
  {
    if (PassesFilter(GetRawFilterObject(), candidate, nWindowID))
    {
      child = candidate;
      return true;
    }
  }
  return false;
}

bool CNode::GetFirstParent(CNodePtr& parent, unsigned int& nCursor)
{
  nCursor = 0;
  return GetNextParent(parent, nCursor);
}

bool CNode::GetNextParent(CNodePtr& parent, unsigned int& nCursor)
{
  RefreshUnlessWindowLists(false);
  if (nCursor >= static_cast<unsigned int>(m_aParents.GetCount()))
    return false;
  parent = m_aParents[static_cast<int>(nCursor++)];
  return true;
}

// A parent listed twice would outlive one removal: the node would stay its
// child, and a parent deleted meanwhile would stay in the list.
void CNode::AddParent(CNodePtr parent)
{
  if (parent && !m_aParents.Find(parent))
    m_aParents.Add(parent);
}

void CNode::RemoveParent(CNodePtr parent)
{
  m_aParents.RemoveValue(parent);
}

void CNode::AddChild(CNode* pChild)
{
  if (pChild == nullptr)
    return;
  if (!m_aChildren.Find(CNodePtr(pChild)))
    m_aChildren.Add(CNodePtr(pChild));
  pChild->AddParent(CNodePtr(this));
}

void CNode::RemoveChild(CNode* pChild)
{
  if (pChild == nullptr)
    return;
  m_aChildren.RemoveValue(CNodePtr(pChild));
  pChild->RemoveParent(CNodePtr(this));
}

void CNode::RemoveChildren()
{
  const CNodePtr self(this);
  for (int i = 0; i < m_aChildren.GetCount(); ++i)
  {
    if (CNode* pChild = m_aChildren[i])
      pChild->RemoveParent(self);
  }
  m_aChildren.RemoveAll(true);
}

namespace {

// Each walk over parents has a mark of its own; nodes are walked on the GUI
// thread only, and a walk calls out to nothing, so walks never overlap.
uint64_t NextWalkMark()
{
  static uint64_t s_nLastMark = 0;
  return ++s_nLastMark;
}

} // namespace

// Level by level, so that a node first met at some level is never walked
// again at a deeper one: the level limit keeps its meaning, a cycle ends,
// and a graph of many shared parents costs its size, not its paths.
bool CNode::IsChildOf(const CNodePtr& node, int nLevels) const
{
  if (nLevels < 1 || !node)
    return false;
  const uint64_t nMark = NextWalkMark();
  m_nWalkMark = nMark;
  std::vector<const CNode*> aLevel{this};
  std::vector<const CNode*> aNext;
  for (int nLevel = 1; nLevel <= nLevels && !aLevel.empty(); ++nLevel)
  {
    aNext.clear();
    for (const CNode* pNode : aLevel)
    {
      for (int i = 0; i < pNode->m_aParents.GetCount(); ++i)
      {
        const CNodePtr& parent = pNode->m_aParents[i];
        if (!parent)
          continue;
        if (parent == node)
          return true;
        if (parent->m_nWalkMark != nMark)
        {
          parent->m_nWalkMark = nMark;
          aNext.push_back(parent);
        }
      }
    }
    aLevel.swap(aNext);
  }
  return false;
}

namespace {

// The tables of the last ancestry walk. They keep their room between walks
// (on the GUI thread, one walk at a time): a large ancestry asked for again
// and again then costs no fresh memory each time.
struct TAncestryTables
{
  std::vector<CNode*> aReached;
  std::vector<int> aFirstParent;
  std::vector<int> aParentIndex;
  std::vector<char> aEntered;
  std::vector<int> aOrder;
  std::vector<std::pair<int, int>> aStack;

  void Clear()
  {
    aReached.clear();
    aFirstParent.clear();
    aParentIndex.clear();
    aOrder.clear();
    aStack.clear();
  }
};

TAncestryTables& AncestryTables()
{
  static TAncestryTables s_tTables;
  return s_tTables;
}

} // namespace

// Depth first, each node appended once its parents are: a node is marked
// when it is entered, so a cycle ends instead of entering it again, and the
// nodes the list already holds count as walked. The ancestry is gathered
// level by level first into plain index tables, which the depth-first walk
// then follows: in the order it jumps between nodes it would otherwise meet
// each one far from the last in memory.
void CNode::GetAllParents(VCM::CArray<CNodePtr>& aNodes)
{
  const uint64_t nMark = NextWalkMark();
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    if (aNodes[i])
    {
      aNodes[i]->m_nWalkMark = nMark;
      aNodes[i]->m_nWalkIndex = -1;
    }
  }
  if (m_nWalkMark == nMark)
    return;
  m_nWalkMark = nMark;
  m_nWalkIndex = 0;
  TAncestryTables& t = AncestryTables();
  t.Clear();
  t.aReached.push_back(this);
  for (size_t nHead = 0; nHead < t.aReached.size(); ++nHead)
  {
    t.aFirstParent.push_back(static_cast<int>(t.aParentIndex.size()));
    const VCM::CArray<CNodePtr>& aParents = t.aReached[nHead]->m_aParents;
    for (int i = 0; i < aParents.GetCount(); ++i)
    {
      CNode* pParent = aParents[i];
      if (pParent == nullptr)
        continue;
      if (pParent->m_nWalkMark != nMark)
      {
        pParent->m_nWalkMark = nMark;
        pParent->m_nWalkIndex = static_cast<int32_t>(t.aReached.size());
        t.aReached.push_back(pParent);
      }
      if (pParent->m_nWalkIndex >= 0)
        t.aParentIndex.push_back(pParent->m_nWalkIndex);
    }
  }
  t.aFirstParent.push_back(static_cast<int>(t.aParentIndex.size()));

  t.aEntered.assign(t.aReached.size(), 0);
  t.aStack.emplace_back(0, t.aFirstParent[0]);
  t.aEntered[0] = 1;
  while (!t.aStack.empty())
  {
    const int nNode = t.aStack.back().first;
    const int nNext = t.aStack.back().second;
    if (nNext < t.aFirstParent[nNode + 1])
    {
      ++t.aStack.back().second;
      const int nParent = t.aParentIndex[nNext];
      if (!t.aEntered[nParent])
      {
        t.aEntered[nParent] = 1;
        t.aStack.emplace_back(nParent, t.aFirstParent[nParent]);
      }
      continue;
    }
    t.aOrder.push_back(nNode);
    t.aStack.pop_back();
  }
  aNodes.Reserve(aNodes.GetCount() + static_cast<int>(t.aOrder.size()));
  for (int nNode : t.aOrder)
    aNodes.Add(CNodePtr(t.aReached[nNode]));
}

namespace {

// The nodes whose tooltip is being made on this thread (the GUI thread):
// a first parent that leads back to one of them is the top of the path.
std::vector<uint32_t>& TooltipWalk()
{
  static std::vector<uint32_t> s_aWalk;
  return s_aWalk;
}

class CTooltipStep
{
public:
  explicit CTooltipStep(uint32_t nNodeID) { TooltipWalk().push_back(nNodeID); }
  CTooltipStep(const CTooltipStep&) = delete;
  CTooltipStep& operator=(const CTooltipStep&) = delete;
  ~CTooltipStep() { TooltipWalk().pop_back(); }
};

bool InTooltipWalk(uint32_t nNodeID)
{
  for (uint32_t nHeld : TooltipWalk())
  {
    if (nHeld == nNodeID)
      return true;
  }
  return false;
}

} // namespace

VCM::CString CNode::GetToolTipTxt()
{
  CTooltipStep tStep(m_nNodeID);
  CNodePtr parent;
  unsigned int nCursor = 0;
  if (GetFirstParent(parent, nCursor) && parent && !InTooltipWalk(parent->GetNodeID()))
  {
    const VCM::CString strPath = parent->GetToolTipTxt();
    if (!strPath.empty())
      return strPath + L"/" + GetTabTxt();
  }
  return GetTabTxt();
}

void CNode::AddLink(CNode* pNode, bool bRefresh)
{
  (bRefresh ? m_aRefreshLinks : m_aDirtyLinks).Add(pNode);
}

void CNode::RemoveLink(CNode* pNode)
{
  for (VCM::CArray<CNode*>* pLinks : {&m_aDirtyLinks, &m_aRefreshLinks})
  {
    while (pLinks->RemoveValue(pNode))
    {
    }
  }
}

void CNode::SetChildrenChecked(bool bState)
{
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = GetFirstChildItem(child, nCursor); bMore; bMore = GetNextChildItem(child, nCursor))
  {
    if (child)
      child->SetChecked(bState, false);
  }
}

} // namespace VWX
} // namespace KOLVEX
