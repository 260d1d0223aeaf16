/*
 * Supplies tree nodes, a filter and a node factory whose behaviour a test plans ahead and whose
 * calls it can read back. Recorded calls go as lines of text to the log behind m_pLog, at first
 * the node's own, and the overrides otherwise lean on CNode for the real work. Children, cells,
 * command answers, failures and the filter come from the plan where there is one.
 */
#include "TestNode.h"

namespace KOLVEX {
namespace TEST {

// Matches beginnings only: "Refresh a" also counts "Refresh ab 0 1 0", so end a full name with a
// space.
int TCallLog::Count(const std::string& strPrefix) const
{
  int nCount = 0;
  for (const std::string& strCall : aCalls)
  {
    if (strCall.compare(0, strPrefix.size(), strPrefix) == 0)
      ++nCount;
  }
  return nCount;
}

bool CTestFilter::IncludeChild(CNodePtr child)
{
  // The null check comes first because the text is read from the child.
  return child && aPassing.count(child->GetTreeTxt().ToStdWstring()) > 0;
}

CTestNode::CTestNode(const wchar_t* pszName, unsigned int nStyle, TNodeType nType, VWX::CNodeFactory* pFactory)
  : CNode(nType, pFactory, VWX::IMG_APPLICATION, VWX::IMG_APPLICATION, VCM::CString(pszName), nStyle), m_pLog(&m_tOwnLog)
{
}

CTestNode::~CTestNode()
{
  // The flag belongs to the test and must outlive the node.
  if (m_pGone != nullptr)
    *m_pGone = true;
}

std::string CTestNode::Name() const
{
  return GetName().utf8_string();
}

void CTestNode::Record(const std::string& strCall)
{
  m_pLog->aCalls.push_back(strCall);
}

void CTestNode::Populate(const std::vector<CNode*>& aChildren)
{
  // The plan has to be in place before the refresh that reads it. The refresh is logged too, as
  // the name followed by 0 1 0.
  SetPlannedChildren(aChildren);
  Refresh(0, true, false);
}

void CTestNode::Refresh(int nDepth, bool bForce, bool bDeferred)
{
  Record("Refresh " + Name() + " " + std::to_string(nDepth) + " " + std::to_string(bForce) + " " +
         std::to_string(bDeferred));
  CNode::Refresh(nDepth, bForce, bDeferred);
}

void CTestNode::SetDirty(bool bFlag)
{
  Record("SetDirty " + Name() + " " + std::to_string(bFlag));
  CNode::SetDirty(bFlag);
}

void CTestNode::SetChecked(bool bState, bool bUnused)
{
  Record("SetChecked " + Name() + " " + std::to_string(bState));
  CNode::SetChecked(bState, bUnused);
}

VCM::CString CTestNode::GetListColTxt(int nColumn)
{
  Record("ListColTxt " + Name() + " " + std::to_string(nColumn));
  auto found = m_mapCells.find(nColumn);
  return found != m_mapCells.end() ? found->second : CNode::GetListColTxt(nColumn);
}

VCM::CString CTestNode::GetListColHeader(int nColumn) const
{
  return nColumn >= 0 && nColumn < static_cast<int>(m_aHeaders.size()) ? m_aHeaders[nColumn] : VCM::CString();
}

bool CTestNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  // Failing attempts count as well.
  ++m_nProduced;
  if (m_strFailure.empty())
    return false;
  // With three children planned and two to come before the failure, the caller's array holds two
  // when the exception leaves.
  for (int i = 0; i < m_nProducedBeforeFailure && i < static_cast<int>(m_aPlanned.size()); ++i)
    aChildren.Add(CNodePtr(m_aPlanned[static_cast<size_t>(i)]));
  throw ETestRefreshFailed(m_strFailure);
}

void CTestNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  if (m_bProducesOffline)
  {
    SetOffline(true);
    return;
  }
  // Without a plan the present children are handed back, so a refresh keeps them; an empty plan
  // would give none.
  if (!m_bPlanned)
  {
    for (int i = 0; i < GetChildren().GetCount(); ++i)
      aChildren.Add(GetChildren()[i]);
    return;
  }
  for (CNode* pChild : m_aPlanned)
    aChildren.Add(CNodePtr(pChild));
}

void CTestNode::Empty()
{
  Record("Empty " + Name());
  CNode::Empty();
}

bool CTestNode::OnListCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  auto found = m_mapListAnswers.find(nCommand);
  // An unplanned command goes to CNode and leaves no line in the log.
  if (found == m_mapListAnswers.end())
    return CNode::OnListCmd(nCommand, perspective);
  Record("ListCmd " + Name() + " " + std::to_string(nCommand));
  return found->second;
}

bool CTestNode::OnListUpdateUI(unsigned int nCommand)
{
  auto found = m_mapListAnswers.find(nCommand);
  if (found == m_mapListAnswers.end())
    return CNode::OnListUpdateUI(nCommand);
  Record("ListUpdateUI " + Name() + " " + std::to_string(nCommand));
  return found->second;
}

void CTestNode::PopulateListMenu(VWX::CCommonMenu& menu)
{
  Record("PopulateListMenu " + Name());
  CNode::PopulateListMenu(menu);
}

void CTestNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  ++m_nConstructFilter;
  // m_bBuildsNoFilter tells a planned null filter from no plan at all.
  if (m_pFilterToBuild != nullptr || m_bBuildsNoFilter)
    SetFilterObject(m_pFilterToBuild);
  else
    CNode::ConstructFilterObject(perspective);
}

std::vector<std::string> NodeNames(const VCM::CArray<CNodePtr>& aNodes)
{
  std::vector<std::string> aNames;
  // A null node yields an empty name, so positions still match.
  for (int i = 0; i < aNodes.GetCount(); ++i)
    aNames.push_back(aNodes[i] ? aNodes[i]->GetName().utf8_string() : std::string());
  return aNames;
}

void CTestNodeFactory::RemoveNode(CNode* pNode)
{
  ++nRemoved;
  // The id must be read before the delete below.
  aRemovedIDs.push_back(pNode->GetNodeID());
  delete pNode;
}

} // namespace TEST
} // namespace KOLVEX
