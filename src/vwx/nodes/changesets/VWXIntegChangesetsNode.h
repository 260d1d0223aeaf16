#pragma once
// A workspace's submitted changesets. So far the changesets of its stream
// that the workspace has not taken in yet, newest first, while its server
// is connected, as the stream's changeset nodes: what an update would
// bring, which the update preview lists. The changesets taken in come with
// the changeset lists.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CIntegChangesetsNode : public CNode
{
public:
  // The columns of the rows, shared with the stream's changeset nodes.
  enum : int
  {
    N_REFNO_COL = 0,
    N_DESC_COL = 1,
    N_CLIENT_COL = 2,
    N_DATE_COL = 3
  };

  explicit CIntegChangesetsNode(CMappingNodeFactory* pFactory);

  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;

  // How many refreshes reached the node's children: the update preview
  // must leave it alone while previews are off.
  unsigned int GetRefreshCount() const { return m_nRefreshes; }

private:
  void AddNotTakenIn(VCM::CArray<CNodePtr>& aChildren);

  unsigned int m_nRefreshes = 0;
};

} // namespace VWX
} // namespace KOLVEX
