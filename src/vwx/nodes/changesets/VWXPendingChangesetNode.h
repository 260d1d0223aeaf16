#pragma once
// A pending changeset of a workspace: its record, its items (the files it
// changes that the user is changing too) and the resolve window it opens.

#include "VROChange.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CChangesetDlgResolveData;
class CMappingNodeFactory;

class CPendingChangesetNode : public CNode
{
public:
  CPendingChangesetNode(CMappingNodeFactory* pFactory, const VRO::TChange& change,
                        CChangesetDlgResolveData* pResolveData, bool bFlag);

  const VRO::TChange& GetChange() const { return m_tChange; }
  CChangesetDlgResolveData* GetResolveData() const { return m_pResolveData; }
  bool GetFlag() const { return m_bFlag; }
  void UpdateChange(const VRO::TChange& change, CChangesetDlgResolveData* pResolveData, bool bFlag);

  // The resolve window's caption: "Resolve changeset '<id>'".
  VCM::CString GetTitle() const override;
  // The resolve window's tab says the same.
  VCM::CString GetTabTxt() override { return GetTitle(); }
  int32_t GetDisplayWndType() override;
  // The resolve window over an integration state of the changeset.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;

private:
  VRO::TChange m_tChange;
  CChangesetDlgResolveData* m_pResolveData;
  bool m_bFlag;
};

} // namespace VWX
} // namespace KOLVEX
