#pragma once
// The changesets a merge rule brought into its destination: the
// destination's submitted changesets that hold integration records.

#include "VROMergePath.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergePathMergedChangesetsNode : public TRecordNode<VRO::TMergePath>
{
public:
  CMergePathMergedChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);

  VCM::CString GetListColTxt(int nColumn) override;
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  // How often the rows were read: what one change costs the lists.
  unsigned int GetReadCount() const { return m_nReads; }
  void ConstructFilterObject(CPerspectivePtr perspective) override;

private:
  unsigned int m_nReads = 0;
};

} // namespace VWX
} // namespace KOLVEX
