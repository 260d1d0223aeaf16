// The walks of CNode over its children, its parents and its links.

#include "VWXFilterObject.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"

#include <unordered_set>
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
  Refresh(0, false, false);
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

// Level by level, so that a node first met at some level is never walked
// again at a deeper one: the level limit keeps its meaning, a cycle ends,
// and a graph of many shared parents costs its size, not its paths.
bool CNode::IsChildOf(const CNodePtr& node, int nLevels) const
{
  if (nLevels < 1 || !node)
    return false;
  std::unordered_set<uint32_t> aSeen{m_nNodeID};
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
        if (aSeen.insert(parent->GetNodeID()).second)
          aNext.push_back(parent);
      }
    }
    aLevel.swap(aNext);
  }
  return false;
}

// Depth first, each node appended once its parents are: a node is marked
// when it is entered, so a cycle ends instead of entering it again, and the
// nodes the list already holds count as walked.
void CNode::GetAllParents(VCM::CArray<CNodePtr>& aNodes)
{
  std::unordered_set<uint32_t> aSeen;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    if (aNodes[i])
      aSeen.insert(aNodes[i]->GetNodeID());
  }
  if (!aSeen.insert(m_nNodeID).second)
    return;
  std::vector<std::pair<CNode*, int>> aStack{{this, 0}};
  while (!aStack.empty())
  {
    CNode* pNode = aStack.back().first;
    const int nNext = aStack.back().second;
    if (nNext < pNode->m_aParents.GetCount())
    {
      ++aStack.back().second;
      CNode* pParent = pNode->m_aParents[nNext];
      if (pParent != nullptr && aSeen.insert(pParent->GetNodeID()).second)
        aStack.emplace_back(pParent, 0);
      continue;
    }
    aNodes.Add(CNodePtr(pNode));
    aStack.pop_back();
  }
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
