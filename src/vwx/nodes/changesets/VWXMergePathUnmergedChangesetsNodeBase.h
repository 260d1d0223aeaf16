#pragma once
// What the lists of a merge rule's changesets by state share: the rule,
// the state the list shows and gives its rows, the row columns, the sort,
// the changeset filter and the commands on several rows. By default the
// rows are the rule's changesets the server records in that state.

#include "VDBMergePathChangeState.h"
#include "VROChangeEnum.h"
#include "VROMergePath.h"
#include "VRWObjectInvokeRef.h"
#include "VWXKeyedSort.h"
#include "VWXRecordNode.h"

#include <initializer_list>
#include <vector>

namespace KOLVEX {
namespace VRO {
class CReposView;
}
namespace VWX {

class CReposNodeFactory;

class CMergePathUnmergedChangesetsNodeBase : public TRecordNode<VRO::TMergePath>, public IKeyedSort
{
public:
  CMergePathUnmergedChangesetsNodeBase(CReposNodeFactory* pFactory, TNodeType nType, EImageId nImage,
                                       const VCM::CString& strTitle, const VRO::TMergePath& rule,
                                       VDB::TMergePathChangeState nState,
                                       std::initializer_list<unsigned int> anForSeveral);

  VDB::TMergePathChangeState GetState() const { return m_nState; }

  VCM::CString GetListColTxt(int nColumn) override;
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  // Ref No and Date order the rows by one number each, as Sort does.
  bool GetSortKey(CNodePtr child, char nColumn, uint64_t& nKey) const override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  // How often the rows were read: what one change costs the lists.
  unsigned int GetReadCount() const { return m_nReads; }
  void ConstructFilterObject(CPerspectivePtr perspective) override;
  // Merge and the moves, on the first selected row with the whole
  // selection.
  bool OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes, CPerspectivePtr perspective) override;
  // Only the commands of the list's own table are offered for several rows.
  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes) override;

protected:
  // The changesets the list shows; empty when the server gives none.
  virtual VRW::TObjectInvokeRef<VRO::CChangeEnum> EnumChanges(VRO::CReposView& view);

private:
  unsigned int m_nReads = 0;
  VDB::TMergePathChangeState m_nState;
  std::vector<unsigned int> m_anForSeveral;
};

} // namespace VWX
} // namespace KOLVEX
