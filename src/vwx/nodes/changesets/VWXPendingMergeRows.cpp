/*
 * Turns a set of merge rules into rows of pending changes and carries out the commands on
 * selections of those rows. The rules are first copied into a vector, then one change list is
 * fetched per rule, and the two are matched by index while rows are appended. Each list is
 * released on the server once it has been walked. The menu, move and compare helpers work on the
 * resulting nodes, with AsMergeRow as the gate that tells rows from other nodes.
 */
#include "VWXPendingMergeRows.h"

#include "KVXBaseException.h"
#include "VROMergePathChangeEnum.h"
#include "VROMergePathEnum.h"
#include "VROReposView.h"
#include "VROStreamEnum.h"
#include "VWXCommonMenu.h"
#include "VWXMergePathChangesetNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

// The enumeration is let go on the server however the walk ends.
void ReleaseChanges(VRO::CMergePathChangeEnum& changes)
{
  try
  {
    changes.Release();
  }
  catch (const EBaseException&)
  {
    // The line went: the server drops the object with the session.
  }
}

// The rule's rows from its list, which is let go after.
unsigned int AppendListRows(CReposNodeFactory* pFactory, VRO::CReposView& view, const VRO::TMergePath& rule,
                            VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum> changes, VCM::CArray<CNodePtr>& aChildren)
{
  // No list means no rows and nothing to release.
  if (!changes.IsOk())
    return 0;
  unsigned int nRows = 0;
  VRO::TStream stream;
  VRO::CStreamEnum* pStreams = view.GetStreamEnum();
  // GetByID fills the stream that GetStreamNode then takes, so the order of the two matters; an
  // unknown source stream leaves the node null.
  CStreamNode* pStream = pStreams != nullptr && pStreams->GetByID(rule.nSrcStreamID, stream)
                           ? static_cast<CStreamNode*>(pFactory->GetStreamNode(stream))
                           : nullptr;
  CStreamNodeFactory* pStreamFactory = pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  VRO::TChange change;
  // Without a stream factory the walk never starts, but the list is still released below.
  for (bool bMore = pStreamFactory != nullptr && changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
  {
    // A record with ID 0 gets no row and is not counted.
    if (change.nID == 0)
      continue;
    aChildren.Add(CNodePtr(pStreamFactory->GetMergePathChangesetNode(rule, change, VDB::MERGE_PATH_CHANGE_PENDING)));
    ++nRows;
  }
  // Comes after the walk, since the enumeration is read from the server's object until then.
  ReleaseChanges(*changes.GetObject());
  return nRows;
}

} // namespace

CMergePathChangesetNode* AsMergeRow(CNodePtr node)
{
  // The type is checked before the downcast, which itself checks nothing; null comes back for a
  // null or foreign node.
  CNode* pNode = static_cast<CNode*>(node);
  return pNode != nullptr && pNode->GetType() == NODE_TYPE_MERGE_PATH_CHANGESET
           ? static_cast<CMergePathChangesetNode*>(pNode)
           : nullptr;
}

unsigned int AppendPendingMergeRows(CReposNodeFactory* pFactory, VRO::CReposView& view, VRO::CMergePathEnum& rules,
                                    VCM::CArray<CNodePtr>& aChildren)
{
  std::vector<VRO::TMergePath> aRules;
  VRO::TMergePath rule;
  // A null factory gathers no rules, so the function returns 0 before the factory is used.
  for (bool bMore = pFactory != nullptr && rules.GetFirst(rule); bMore; bMore = rules.GetNext(rule))
    aRules.push_back(rule);
  if (aRules.empty())
    return 0;
  // Every rule's list in one round trip; a server that cannot answer so is
  // asked rule by rule.
  std::vector<VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum>> aLists;
  // aLists must end up with one entry per rule, in rule order, because the loop below reads
  // aLists[i] for aRules[i]. The fallback keeps this by appending one list for each rule in turn.
  if (!view.ListMergePathChangesOfRules(aRules, VDB::MERGE_PATH_CHANGE_PENDING, aLists))
  {
    for (const VRO::TMergePath& each : aRules)
      aLists.push_back(view.ListMergePathChanges(each.nSrcStreamID, each.nDstStreamID, VDB::MERGE_PATH_CHANGE_PENDING));
  }
  unsigned int nRows = 0;
  for (size_t i = 0; i < aRules.size(); ++i)
    nRows += AppendListRows(pFactory, view, aRules[i], aLists[i], aChildren);
  return nRows;
}

void PopulatePendingListMenu(CNode& list, CCommonMenu& menu, const VCM::CArray<CNodePtr>& aNodes)
{
  // The qualified name calls the base version directly; an override that itself calls this helper
  // would otherwise recurse.
  list.CNode::PopulateMultiListMenu(menu, aNodes);
  menu.KeepGreyed(static_cast<int>(CMergePathChangesetNode::ID_MOVE_TO_IN_PROGRESS));
}

bool IsPendingListCommand(unsigned int nCommand)
{
  return nCommand == CMergePathChangesetNode::ID_MERGE || nCommand == CMergePathChangesetNode::ID_MOVE_TO_EXCLUDED ||
         nCommand == CMergePathChangesetNode::ID_MOVE_TO_UNMERGED;
}

void MovePendingMergeRows(const VCM::CArray<CNodePtr>& aNodes, unsigned int nCommand)
{
  // Every command other than Move to Excluded maps to unmerged, so callers must pass only the two
  // move commands.
  const VDB::TMergePathChangeState nState = nCommand == CMergePathChangesetNode::ID_MOVE_TO_EXCLUDED
                                              ? VDB::MERGE_PATH_CHANGE_EXCLUDED
                                              : VDB::MERGE_PATH_CHANGE_UNMERGED;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    if (CMergePathChangesetNode* pRow = AsMergeRow(aNodes[i]))
    {
      VCM::CArray<CNodePtr> aOne;
      // A selection may span several rules, so each row is given an array holding itself alone.
      // Nodes that are not rows are skipped.
      aOne.Add(aNodes[i]);
      pRow->UpdateChangeStates(aOne, nState);
    }
  }
}

bool ComparePendingMergeRows(CNodePtr a, CNodePtr b, int& nOrder)
{
  const CMergePathChangesetNode* pA = AsMergeRow(a);
  const CMergePathChangesetNode* pB = AsMergeRow(b);
  // On false nOrder is left untouched, so the caller must not read it.
  if (pA == nullptr || pB == nullptr)
    return false;
  const uint32_t nA = pA->GetChange().nRefNo;
  const uint32_t nB = pB->GetChange().nRefNo;
  nOrder = nA < nB ? -1 : (nB < nA ? 1 : 0);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
