#pragma once
// A workspace's submitted changesets: while its server is connected, the
// changesets of its stream that the workspace has not taken in yet, newest
// first, as the stream's changeset nodes (what an update would bring,
// which the update preview lists); then those it has taken in, from the
// last to the first.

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

  VCM::CString GetListColTxt(int nColumn) override;
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  EImageId GetChildTreeImage(CNodePtr child, bool bState) override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  EImageId GetChildListImage(CNodePtr child, bool bState) override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  // Only New is taken, and does nothing: the list offers no command.
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void ConstructFilterObject(CPerspectivePtr perspective) override;

  // How many refreshes reached the node's children: the update preview
  // must leave it alone while previews are off.
  unsigned int GetRefreshCount() const { return m_nRefreshes; }

private:
  // The stream's changesets above the cut-off; every one when the
  // workspace has taken in none.
  void AddNotTakenIn(VCM::CArray<CNodePtr>& aChildren, bool bTakenIn);
  // Those taken in, the last first; false when there are none.
  bool GetTakenIn(VCM::CArray<CNodePtr>& aTakenIn);

  unsigned int m_nRefreshes = 0;
};

} // namespace VWX
} // namespace KOLVEX
