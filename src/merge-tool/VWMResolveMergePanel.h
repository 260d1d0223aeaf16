#pragma once
// The merge panel the client's windows embed through its merge-tool
// interface: the merge tool bar and view without a Save tool, one merge
// model kept per key the host names, so that a merge shown again keeps
// the chunks the user settled.

#include "VWMMergeWnd.h"
#include "VWXMergeTool.h"

#include <map>
#include <memory>

namespace KOLVEX {
namespace VWM {

class CMergeData;

class CResolveMergePanel : public CMergeWnd, public VWX::IMergePanel
{
public:
  explicit CResolveMergePanel(wxWindow* pParent);
  ~CResolveMergePanel() override;

  wxWindow* GetWnd() override { return this; }
  void ShowMerge(unsigned int nKey, VFH::CReadStream* pBase, VFH::CReadStream* pFile1, VFH::CReadStream* pFile2,
                 const VCM::CString& strResultPath, const VDB::TMIMERecord& fileType, const VCM::CString& strTitle,
                 const VCM::CString& strFile1Header, const VCM::CString& strFile2Header) override;
  bool HasMerge(unsigned int nKey) const override;
  bool HasConflict(unsigned int nKey) const override;
  bool GetShownKey(unsigned int& nKey) const override;
  bool SaveShown() override;
  void Reset() override;
  void AcceptFile(bool bFile2) override;
  std::vector<wxAcceleratorEntry> GetAcceleratorEntries() const override;
  bool HandleHostEvent(wxEvent& event) override;
  void SetOrigDiffWnd(int nWindowId) override;
  VCM::CString GetHeader(bool bFile2) const override;

private:
  std::map<unsigned int, std::unique_ptr<CMergeData>> m_mapMerges;
  bool m_bShown;
  unsigned int m_nShownKey;
  bool m_bInProcessEvent;
};

} // namespace VWM
} // namespace KOLVEX
