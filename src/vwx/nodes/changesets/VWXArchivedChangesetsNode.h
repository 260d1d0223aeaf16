#pragma once
// The changesets submitted to one stream, its "History" list, in the order
// the server gives them (newest first) and as they arrive, with a placeholder row for each
// stream made from it that is not there yet; placeholders show in the list
// only, never in the tree. Several rows can be selected: two changesets
// compared, any changesets merged into another stream.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWXLoadedChangesetsNode.h"

namespace KOLVEX {
namespace VRO {
struct TChange;
}
namespace VWX {

class CChangesetNode;
class CStreamNodeFactory;

// Ascending changeset number, for CArray<TChange>::Sort: -1, 0 or 1.
int SortChangesets(const VRO::TChange* pFirst, const VRO::TChange* pSecond);

class CArchivedChangesetsNode : public CLoadedChangesetsNode
{
public:
  enum : unsigned int
  {
    ID_COMPARE = 20141,
    ID_MERGE_CHANGES = 20193
  };

  explicit CArchivedChangesetsNode(CStreamNodeFactory* pFactory);

  VCM::CString GetListColTxt(int nColumn) override;
  // By reference number or time for those columns, else by text; -1, 0
  // or 1. Header clicks never sort this list.
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  bool GetFirstTreeChildItem(CNodePtr& child, unsigned int& nCursor) override;
  bool GetNextTreeChildItem(CNodePtr& child, unsigned int& nCursor) override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnChildListUpdateUI(unsigned int nCommand, CNodePtr child) override;
  bool OnChildListCmd(unsigned int nCommand, CPerspectivePtr perspective, CNodePtr child) override;
  bool OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                      CPerspectivePtr perspective) override;
  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes) override;
  void PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& aNodes) override;
  void ConstructFilterObject(CPerspectivePtr perspective) override;

  // "%s%c%s": the stream's path, '^' and the changeset's ID text.
  static VCM::CString StreamPoint(const VCM::CString& strStreamPath, const VCM::CString& strChangeID);
  // The changeset row that follows the row in the list, passing over
  // placeholders; null for none.
  CChangesetNode* FindPrevious(CNodePtr row) const;
  // The two sides "Compare with Previous" opens for the row: the earlier
  // changeset's point left and the row's right, or the row's point left
  // and nothing right when it is the stream's first; false while the list
  // still loads and the row's earlier changeset is not in yet.
  bool HasPreviousPoints(CNodePtr row) const;
  bool GetPreviousPoints(CNodePtr row, VCM::CString& strLeft, VCM::CString& strRight) const;
  // The two sides of the comparison of two changeset rows, the smaller
  // reference left; false unless both are changesets.
  bool GetPairPoints(const VCM::CArray<CNodePtr>& aNodes, VCM::CString& strLeft, VCM::CString& strRight) const;

private:
  CStreamNodeFactory* GetStreamFactory() const;
  bool IsServerAtLeast2010() const;
  VCM::CString StreamPath() const;
  void OpenCompare(CPerspectivePtr perspective, const VCM::CString& strLeft, const VCM::CString& strRight);
  void MergeChanges(const VCM::CArray<CNodePtr>& aNodes);
};

} // namespace VWX
} // namespace KOLVEX
