/*
 * Does the shared work of the lists that show a merge rule's changesets by state: reading,
 * columns, sorting and commands on several rows. A derived class passes its state and permitted
 * commands to the constructor, and may replace EnumChanges to take its rows from another query.
 * DoRefreshEx walks that enumeration and has the source stream's factory build the rows, each
 * carrying the rule and the state. Commands on a selection then go through its first row, which is
 * handed the whole selection.
 */
#include "VWXMergePathUnmergedChangesetsNodeBase.h"

#include "KVXBaseException.h"
#include "VROMergePathChangeEnum.h"
#include "VROReposView.h"
#include "VROStreamEnum.h"
#include "VWXFilterChangesetObject.h"
#include "VWXMergePathChangesetNode.h"
#include "VWXMergeRuleView.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

typedef CMergePathChangesetNode TRow;

// Unsigned numbers and times compared without a subtraction that could
// overflow.
template <class T>
int Order(const T& a, const T& b)
{
  // For unsigned 3 and 5 a subtraction would wrap to a huge positive number; the comparisons give
  // -1.
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Null for an empty pointer and for a node of another type. The type test has to come before the
// static_cast, which checks nothing itself.
TRow* AsRow(CNodePtr node)
{
  CNode* pNode = static_cast<CNode*>(node);
  return pNode != nullptr && pNode->GetType() == NODE_TYPE_MERGE_PATH_CHANGESET ? static_cast<TRow*>(pNode) : nullptr;
}

// The enumeration is let go on the server however the walk ends.
class CEnumRelease
{
public:
  // Takes a pointer that must not be null, as the destructor calls through it untested.
  explicit CEnumRelease(VRO::CChangeEnum* pEnum) : m_pEnum(pEnum) {}
  ~CEnumRelease()
  {
    // An exception leaving a destructor would end the program, so a failed release has to stop
    // here.
    try
    {
      m_pEnum->Release();
    }
    catch (const EBaseException&)
    {
      // The line went: the server drops the object with the session.
    }
  }
  // A copy would release the same enumeration a second time.
  CEnumRelease(const CEnumRelease&) = delete;
  CEnumRelease& operator=(const CEnumRelease&) = delete;

private:
  VRO::CChangeEnum* m_pEnum;
};

} // namespace

CMergePathUnmergedChangesetsNodeBase::CMergePathUnmergedChangesetsNodeBase(
  CReposNodeFactory* pFactory, TNodeType nType, EImageId nImage, const VCM::CString& strTitle,
  const VRO::TMergePath& rule, VDB::TMergePathChangeState nState, std::initializer_list<unsigned int> anForSeveral)
  : TRecordNode<VRO::TMergePath>(nType, pFactory, nImage, rule, strTitle, STYLE_CAN_OPEN),
    m_nState(nState),
    m_anForSeveral(anForSeveral)
{
  // Lets several rows be selected, which OnListMultiCmd and OnListMultiUpdateUI build on.
  SetMultiSelect(true);
}

VCM::CString CMergePathUnmergedChangesetsNodeBase::GetListColTxt(int nColumn)
{
  return nColumn == 0 ? GetTreeTxt() : VCM::CString();
}

// Reference numbers and dates are compared as values, since as text "10" would come before "9".
// Other columns, and pairs where either node is not a changeset row, go to CNode.
int CMergePathUnmergedChangesetsNodeBase::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  TRow* pA = AsRow(a);
  TRow* pB = AsRow(b);
  if (pA != nullptr && pB != nullptr && nColumn == TRow::N_REFNO_COL)
    return Order(pA->GetChange().nRefNo, pB->GetChange().nRefNo);
  if (pA != nullptr && pB != nullptr && nColumn == TRow::N_DATE_COL)
    return Order(pA->GetChange().oTimestamp.GetUTC(), pB->GetChange().oTimestamp.GetUTC());
  return CNode::Sort(a, b, nColumn);
}

// Gives the same order as Sort for the two columns it knows, as one unsigned number per row; a
// change to one must be made in the other. On false nKey is left untouched.
bool CMergePathUnmergedChangesetsNodeBase::GetSortKey(CNodePtr child, char nColumn, uint64_t& nKey) const
{
  const TRow* pRow = AsRow(child);
  if (pRow == nullptr)
    return false;
  // For the date, flipping the top bit turns -1 into 0x7FFFFFFFFFFFFFFF, 0 into 0x8000000000000000
  // and 1 into 0x8000000000000001, so times before zero still sort first.
  if (nColumn == TRow::N_REFNO_COL)
    nKey = pRow->GetChange().nRefNo;
  else if (nColumn == TRow::N_DATE_COL)
    // A signed time in unsigned order: the sign bit flipped.
    nKey = static_cast<uint64_t>(pRow->GetChange().oTimestamp.GetUTC()) ^ (uint64_t(1) << 63);
  else
    return false;
  return true;
}

int CMergePathUnmergedChangesetsNodeBase::GetListColCount() const
{
  // The date is the last column, so its index plus one is the count; a column added behind it has
  // to move this and get a header below.
  return TRow::N_DATE_COL + 1;
}

VCM::CString CMergePathUnmergedChangesetsNodeBase::GetListColHeader(int nColumn) const
{
  switch (nColumn)
  {
  case TRow::N_SRCSTREAM_COL:
    return L"Source Stream";
  case TRow::N_DSTSTREAM_COL:
    return L"Destination Stream";
  case TRow::N_REFNO_COL:
    return L"Ref No";
  case TRow::N_DESC_COL:
    return L"Description";
  case TRow::N_CLIENT_COL:
    return L"Client";
  case TRow::N_DATE_COL:
    return L"Date";
  default:
    return VCM::CString();
  }
}

// The state's own enumeration is handed on as a plain CChangeEnum, so DoRefreshEx can walk it and
// an override's result alike.
VRW::TObjectInvokeRef<VRO::CChangeEnum> CMergePathUnmergedChangesetsNodeBase::EnumChanges(VRO::CReposView& view)
{
  const VRO::TMergePath& rule = GetRecord();
  VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum> changes =
    view.ListMergePathChanges(rule.nSrcStreamID, rule.nDstStreamID, m_nState);
  return VRW::TObjectInvokeRef<VRO::CChangeEnum>(changes.GetObject());
}

// The rows are the source stream's nodes, told where the changeset stands
// on this rule now. Offline the list says so and is read again later.
bool CMergePathUnmergedChangesetsNodeBase::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  ++m_nReads;
  CReposNodeFactory* pFactory = static_cast<CReposNodeFactory*>(GetNodeFactory());
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetMergeRuleView(pFactory);
  // Set on each read, so a read that gets a view again clears the mark an earlier one left.
  SetOffline(!view.IsOk());
  if (!view.IsOk())
    return true;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = EnumChanges(*view.GetObject());
  if (!changes.IsOk())
    return true;
  // Stands after the IsOk test, because the guard needs a real object, and before the stream
  // lookup, so that the early returns below release too. Being declared after changes, it is
  // destroyed first, while that reference still exists.
  CEnumRelease tRelease(changes.GetObject());
  const VRO::TMergePath& rule = GetRecord();
  VRO::TStream stream;
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  // An unknown source stream leaves the list empty but not offline, since there was a view.
  if (pStreams == nullptr || !pStreams->GetByID(rule.nSrcStreamID, stream))
    return true;
  CStreamNode* pStream = static_cast<CStreamNode*>(pFactory->GetStreamNode(stream));
  CStreamNodeFactory* pStreamFactory = pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  if (pStreamFactory == nullptr)
    return true;
  VRO::TChange change;
  for (bool bMore = changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
  {
    // Entries with id 0 get no row. The row is told m_nState, not a state read from the changeset,
    // so it stands where this list says.
    if (change.nID != 0)
      aChildren.Add(CNodePtr(pStreamFactory->GetMergePathChangesetNode(rule, change, m_nState)));
  }
  return true;
}

bool CMergePathUnmergedChangesetsNodeBase::OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                                                          CPerspectivePtr perspective)
{
  // Only the first node is checked here. If it is no changeset row, the command is turned down
  // without asking the base class.
  TRow* pFirst = aNodes.GetCount() > 0 ? AsRow(aNodes[0]) : nullptr;
  if (pFirst == nullptr)
    return false;
  // Each case makes one call for the whole selection: moving five rows to pending calls
  // UpdateChangeStates once with all five.
  switch (nCommand)
  {
  case TRow::ID_MERGE:
    pFirst->MergeChanges(aNodes);
    return true;
  case TRow::ID_MOVE_TO_EXCLUDED:
    pFirst->UpdateChangeStates(aNodes, VDB::MERGE_PATH_CHANGE_EXCLUDED);
    return true;
  case TRow::ID_MOVE_TO_UNMERGED:
    pFirst->UpdateChangeStates(aNodes, VDB::MERGE_PATH_CHANGE_UNMERGED);
    return true;
  case TRow::ID_MOVE_TO_PENDING:
    pFirst->UpdateChangeStates(aNodes, VDB::MERGE_PATH_CHANGE_PENDING);
    return true;
  case TRow::ID_MOVE_TO_IN_PROGRESS:
    pFirst->UpdateChangeStates(aNodes, VDB::MERGE_PATH_CHANGE_IN_PROGRESS);
    return true;
  default:
    return TRecordNode<VRO::TMergePath>::OnListMultiCmd(nCommand, aNodes, perspective);
  }
}

bool CMergePathUnmergedChangesetsNodeBase::OnListMultiUpdateUI(unsigned int nCommand,
                                                               const VCM::CArray<CNodePtr>& /*aNodes*/)
{
  // Goes by the constructor's list, not by the cases above: the excluded list answers false for
  // ID_MERGE although OnListMultiCmd would carry it out.
  return std::find(m_anForSeveral.begin(), m_anForSeveral.end(), nCommand) != m_anForSeveral.end();
}

void CMergePathUnmergedChangesetsNodeBase::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterChangesetObject(perspective, CNodePtr(this)));
}

} // namespace VWX
} // namespace KOLVEX
