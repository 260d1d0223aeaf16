#include "VWXMergeChangesetsNode.h"

#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXChangesetNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamPlaceholderNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMAGE = static_cast<EImageId>(27);
// Fitted to the header: the descriptions take what the other columns leave.
const int DESC_COL_WIDTH = -2;

const wchar_t* const HEADERS[] = {L"Ref No", L"Description", L"Client", L"Date", L"Status"};

} // namespace

CMergeChangesetsNode::CMergeChangesetsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_MERGE_CHANGESETS, pFactory, IMAGE, IMAGE, VCM::CString(L"Merge Changesets"),
          STYLE_TREE_LEAF | STYLE_CAN_OPEN),
    m_nDstStreamID(0), m_bRemerge(false)
{
  SetListColWidth(CChangesetNode::N_DESC_COL, DESC_COL_WIDTH);
}

CMergeChangesetsNode::~CMergeChangesetsNode() {}

CChangesetNode* CMergeChangesetsNode::AsChangeset(CNodePtr node)
{
  return static_cast<CChangesetNode*>(CChangesetNodePtr(node));
}

// The tick is read before anything else of a row: a walk for a few ticks
// among thousands of rows costs little more than the children's array, and
// a visible-child check or a type cast is made for the ticked rows alone.
const CChangesetNode* CMergeChangesetsNode::NextChecked(unsigned int& nCursor)
{
  Refresh(0, false, false);
  const VCM::CArray<CNodePtr>& aChildren = GetChildren();
  while (nCursor < static_cast<unsigned int>(aChildren.GetCount()))
  {
    CNode* pChild = aChildren[static_cast<int>(nCursor)];
    ++nCursor;
    if (pChild == nullptr || !pChild->IsChecked())
      continue;
    if (pChild->OnlyDisplayedWithChildren() && pChild->GetChildCount() == 0)
      continue;
    if (const CChangesetNode* pChangeset = AsChangeset(CNodePtr(pChild)))
      return pChangeset;
  }
  return nullptr;
}

bool CMergeChangesetsNode::GetNextCheckedChange(VRO::TChange& change, unsigned int& nCursor)
{
  const CChangesetNode* pChangeset = NextChecked(nCursor);
  if (pChangeset == nullptr)
    return false;
  change = pChangeset->GetChange();
  return true;
}

// Each changeset is copied once, straight into an array grown once: the
// ticks are counted first, which costs far less than one copy.
void CMergeChangesetsNode::CollectCheckedChanges(VCM::CArray<VRO::TChange>& aChanges)
{
  Refresh(0, false, false);
  int nTicked = 0;
  const VCM::CArray<CNodePtr>& aChildren = GetChildren();
  for (int i = 0; i < aChildren.GetCount(); ++i)
    nTicked += aChildren[i] && aChildren[i]->IsChecked() ? 1 : 0;
  aChanges.Reserve(aChanges.GetCount() + nTicked);
  unsigned int nCursor = 0;
  while (const CChangesetNode* pChangeset = NextChecked(nCursor))
    aChanges.Add(pChangeset->GetChange());
}

void CMergeChangesetsNode::SetParams(unsigned int nDstStreamID, CStreamNodePtr srcStream, bool bRemerge)
{
  Empty();
  m_nDstStreamID = nDstStreamID;
  m_pSrcStreamNode = srcStream;
  m_bRemerge = bRemerge;
}

// Numbers sort as numbers: changeset 9 comes before changeset 10.
int CMergeChangesetsNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  if (nColumn == CChangesetNode::N_REFNO_COL)
  {
    const CChangesetNode* pFirst = AsChangeset(a);
    const CChangesetNode* pSecond = AsChangeset(b);
    if (pFirst != nullptr && pSecond != nullptr)
    {
      const uint32_t nA = pFirst->GetChange().nRefNo;
      const uint32_t nB = pSecond->GetChange().nRefNo;
      return nA < nB ? -1 : (nA > nB ? 1 : 0);
    }
  }
  return CNode::Sort(a, b, nColumn);
}

int CMergeChangesetsNode::GetListColCount() const
{
  return static_cast<int>(sizeof(HEADERS) / sizeof(HEADERS[0]));
}

VCM::CString CMergeChangesetsNode::GetListColHeader(int nColumn) const
{
  if (nColumn < 0 || nColumn >= GetListColCount())
    return VCM::CString();
  return VCM::CString(HEADERS[nColumn]);
}

VCM::CString CMergeChangesetsNode::IntegStateText(uint32_t nState)
{
  switch (nState)
  {
  case 0: return L"Not Integrated";
  case 1: return L"Partially Integrated";
  case 2: return L"Fully Integrated";
  default: return VCM::CString();
  }
}

// A state the list has no text for shows what the row itself shows there,
// for a changeset the path of its stream.
VCM::CString CMergeChangesetsNode::GetChildListColTxt(CNodePtr child, int nColumn)
{
  if (!child)
    return VCM::CString();
  if (nColumn == N_STATUS_COL)
  {
    if (const CChangesetNode* pChangeset = AsChangeset(child))
    {
      const VCM::CString strState = IntegStateText(pChangeset->GetChange().nIntegState);
      if (!strState.empty())
        return strState;
    }
  }
  return child->GetListColTxt(nColumn);
}

void CMergeChangesetsNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  CReposNodeFactory* pRepos = static_cast<CReposNodeFactory*>(GetNodeFactory());
  CStreamNode* pSource = static_cast<CStreamNode*>(m_pSrcStreamNode);
  CStreamNodeFactory* pStreamFactory = pSource != nullptr ? pSource->GetStreamFactory() : nullptr;
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  if (pStreamFactory == nullptr || pProxy == nullptr)
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> online = pProxy->GetReposViewOnline();
  if (!online.IsOk())
    return;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = online->EnumSubmittedChanges(
    pStreamFactory->GetStream().nID, m_bRemerge ? ENUM_REMERGE : ENUM_ALONG, m_nDstStreamID, false, VCM::CString());
  if (!changes.IsOk())
    return;
  const CStreamNodeFactory::CChangesetBatch batch(pStreamFactory);
  VRO::TChange change;
  for (bool bMore = changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
  {
    if (change.nID != 0)
      aChildren.Add(CNodePtr(pStreamFactory->GetChangesetNode(change)));
    else
      aChildren.Add(CNodePtr(pRepos->GetStreamPlaceholderNode(change)));
  }
}

} // namespace VWX
} // namespace KOLVEX
