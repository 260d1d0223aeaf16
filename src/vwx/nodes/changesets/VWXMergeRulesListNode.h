#pragma once
// What the three lists of merge rules share: their children are the rule
// nodes of the repository, in the server's order, and New opens the merge
// rule dialog with the list's own preset, then reads the rules again.

#include "VRWObjectInvokeRef.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VRO {
class CMergePathEnum;
class CReposView;
} // namespace VRO

namespace VWX {

class CReposNodeFactory;

class CMergeRulesListNode : public CNode
{
public:
  static constexpr unsigned int ID_NEW = 20118;

  CMergeRulesListNode(TNodeType nType, CNodeFactory* pFactory, EImageId nStateImage, EImageId nImage,
                      const VCM::CString& strName);

  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;

  // Whether the repository's server connection is up; New waits for it.
  static bool IsReposConnected(CReposNodeFactory* pFactory);

protected:
  virtual CReposNodeFactory* GetReposFactory() const = 0;
  // The rules this list shows.
  virtual VRW::TObjectInvokeRef<VRO::CMergePathEnum> GetRules(VRO::CReposView& view) const = 0;
  // The streams a new rule of this list starts with; 0 for none.
  virtual void GetPresets(unsigned int& nSrcStreamID, unsigned int& nDstStreamID) const = 0;

private:
  void NewRule();
};

} // namespace VWX
} // namespace KOLVEX
