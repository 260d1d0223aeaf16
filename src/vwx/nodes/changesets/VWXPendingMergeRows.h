#pragma once
// What the two lists of pending merges share: the rows of a set of merge
// rules, rule by rule, and their order by number.

#include "VCMArray.h"
#include "VWXNodePtr.h"

namespace KOLVEX {
namespace VRO {
class CReposView;
class CMergePathEnum;
} // namespace VRO
namespace VWX {

class CCommonMenu;
class CMergePathChangesetNode;
class CNode;
class CReposNodeFactory;

// The child as a merge rule's changeset row, else null.
CMergePathChangesetNode* AsMergeRow(CNodePtr node);

// Appends the pending rows of every rule of the enumeration, rule by rule,
// all the rules' changes asked in one request (one per rule from a server
// that cannot answer so) and let go after; answers how many were appended. A
// rule whose source stream is unknown adds nothing.
unsigned int AppendPendingMergeRows(CReposNodeFactory* pFactory, VRO::CReposView& view, VRO::CMergePathEnum& rules,
                                    VCM::CArray<CNodePtr>& aChildren);

// Merge Change, Move to Excluded and Move to Unmerged: the commands both
// pending lists offer for any selection.
bool IsPendingListCommand(unsigned int nCommand);

// The menu of several rows of a pending list: the first row's, with Move to
// In Progress shown greyed, as the lists never take it for a selection.
void PopulatePendingListMenu(CNode& list, CCommonMenu& menu, const VCM::CArray<CNodePtr>& aNodes);

// Move to Excluded or Move to Unmerged: each row on its own rule; only what
// the server agreed to changes state, a refusal is told in the log.
void MovePendingMergeRows(const VCM::CArray<CNodePtr>& aNodes, unsigned int nCommand);

// Two rows by their numbers, without a subtraction that could overflow;
// false when either is not a row.
bool ComparePendingMergeRows(CNodePtr a, CNodePtr b, int& nOrder);

} // namespace VWX
} // namespace KOLVEX
