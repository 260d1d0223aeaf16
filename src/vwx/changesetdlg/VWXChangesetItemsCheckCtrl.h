#pragma once
// The items of one local changeset with a check box each, all unchecked
// at first, for choosing items to move out of it. The marks are the
// control's own, keyed by change item: the item nodes are shared with
// every other view of the changeset (a Submit or Shelve window keeps its
// marks on them), and this list neither reads nor writes those.

#include "VCMArray.h"
#include "VROChange.h"
#include "VWXListView.h"

#include <set>

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CChangesetItemsCheckCtrl : public CListView
{
public:
  CChangesetItemsCheckCtrl(wxWindow* pParent, CMappingNodeFactory* pFactory, const VRO::TChange& change);

  // The change item identifiers of the checked items (not the selected
  // ones), in list order; always true.
  bool GetSelectedChangeItems(VCM::CArray<unsigned int>& aItems);
  const VRO::TChange& GetChange() const { return m_tChange; }

  bool IsNodeChecked(const CNodePtr& node) const override;
  void SetNodeChecked(CNodePtr node, bool bChecked, bool bNotify) override;

private:
  VRO::TChange m_tChange;
  std::set<unsigned int> m_setChecked;
};

} // namespace VWX
} // namespace KOLVEX
