#pragma once
// The changesets a merge between two streams of a repository offers: the
// submitted changesets of a source stream, each with how far it is already
// integrated into the destination stream. The merge wizard's changeset page
// shows it in a check-box list; the repository's node factory keeps one.

#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VRO {
struct TChange;
}
namespace VWX {

class CChangesetNode;
class CReposNodeFactory;

class CMergeChangesetsNode : public CNode
{
public:
  static const int N_STATUS_COL = 4;
  // The enumeration kinds asked of the server: the changesets with their
  // integration state, and those already linked for a merge made again.
  static const uint32_t ENUM_ALONG = 1;
  static const uint32_t ENUM_REMERGE = 2;

  explicit CMergeChangesetsNode(CReposNodeFactory* pFactory);
  ~CMergeChangesetsNode() override;

  // Drops the rows at once; the next refresh lists the source's changesets
  // towards the destination.
  void SetParams(unsigned int nDstStreamID, CStreamNodePtr srcStream, bool bRemerge);

  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  VCM::CString GetChildListColTxt(CNodePtr child, int nColumn) override;
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;

  unsigned int GetDstStreamID() const { return m_nDstStreamID; }
  bool IsRemerge() const { return m_bRemerge; }
  // The text of an integration state; empty for a state it does not name.
  static VCM::CString IntegStateText(uint32_t nState);
  // The row's changeset node; null for any other row.
  static CChangesetNode* AsChangeset(CNodePtr node);

  // The ticked changesets in the order of the children, whatever a list's
  // sort; placeholder rows are never among them. The cursor starts at 0.
  bool GetNextCheckedChange(VRO::TChange& change, unsigned int& nCursor);
  // Appends every ticked changeset, in the same order.
  void CollectCheckedChanges(VCM::CArray<VRO::TChange>& aChanges);

private:
  // The next ticked changeset row from the cursor on; null at the end.
  const CChangesetNode* NextChecked(unsigned int& nCursor);

  unsigned int m_nDstStreamID;
  CStreamNodePtr m_pSrcStreamNode;
  bool m_bRemerge;
};

} // namespace VWX
} // namespace KOLVEX
