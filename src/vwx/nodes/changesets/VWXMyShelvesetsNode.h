#pragma once
// The user's own shelved changesets in a repository: those whose client
// name is the user's "user@host" on that server. A leaf in trees, shown
// only while it has rows; the rows are in its list.

#include "VRWObjectInvokeRef.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VRO {
class CReposView;
}
namespace VWX {

class CReposNodeFactory;

class CMyShelvesetsNode : public CNode
{
public:
  explicit CMyShelvesetsNode(CReposNodeFactory* pFactory);

  VCM::CString GetTreeTxt() const override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnlyDisplayedWithChildren() const override;
  void OnNotifications(unsigned int nKinds) override;
  void ConstructFilterObject(CPerspectivePtr perspective) override;
  // With the connection down the list is empty and not offline: nothing
  // can be asked of the server, and the offline page would suggest
  // working offline. A repository view that cannot be had is offline.
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;

  // The repository's live view, or an empty one while the connection is
  // down or the view is offline; never brings the connection up.
  static VRW::TObjectInvokeRef<VRO::CReposView> OnlineView(const CReposNodeFactory* pFactory);
  // "user@host" of the repository's connection; empty without one.
  static VCM::CString OwnClientName(const CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
