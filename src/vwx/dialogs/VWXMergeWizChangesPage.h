#pragma once
// The merge wizard's "Changesets" page: the source's submitted changesets
// with their integration state towards the destination, in a check-box
// list of the repository's "Merge Changesets" node. The list is filled
// again only when the source, the destination or the merge type changed
// since the last fill, so going back and forward keeps the ticks.

#include "VWXTypedNodePtr.h"
#include "VWXWizardPage.h"

namespace KOLVEX {
namespace VRO {
struct TChange;
}
namespace VWX {

class CListView;
class CMergeWizard;

class CMergeWizChangesPage : public CWizardPage
{
public:
  static const wchar_t PSZ_NONE_CHECKED_MSG[];

  explicit CMergeWizChangesPage(CMergeWizard* pWizard);
  ~CMergeWizChangesPage() override;

  bool OnEnter(CWizard::TDirection nDirection) override;
  bool OnExit(CWizard::TDirection nDirection) override;

  // The ticked changesets in the order of the node's children, whatever
  // the list's sort; placeholder rows are never among them. One walk at a
  // time: the position lives in the page.
  bool GetFirstSelectedChange(VRO::TChange& change);
  bool GetNextSelectedChange(VRO::TChange& change);
  // All of them at once, in the same order, appended.
  void CollectSelectedChanges(VCM::CArray<VRO::TChange>& aChanges);

  CListView* GetListView() const { return m_pListView; }
  CMergeChangesetsNodePtr GetMergeChangesetsNode() const { return m_ptrMergeChangesetsNode; }

private:
  // Fills the list for the wizard's current choice unless it shows that.
  void Fill();

  CMergeWizard* m_pWizard;
  CListView* m_pListView;
  CMergeChangesetsNodePtr m_ptrMergeChangesetsNode;
  unsigned int m_nLastSrcStreamID;
  unsigned int m_nLastDstStreamID;
  int m_nLastMergeType;
  unsigned int m_nChildPos;
};

} // namespace VWX
} // namespace KOLVEX
