#pragma once
// A stand-alone, resizable dialog showing one diff panel for two versions
// of a file, for the source-code-control integration. It remembers its
// size and place under "SCC Diff".

#include "VCMString.h"
#include "VWXDialog.h"
#include "VWXDlgConfig.h"

class wxBoxSizer;

namespace KOLVEX {
namespace VDB {
class TMIMERecord;
}
namespace VFH {
class CReadStream;
}
namespace VRM {
class IConnectionProxyBase;
}
namespace VWX {

class CDiff;
class CDiffHeaders;

class CSCCDiff : public CDialog
{
public:
  CSCCDiff(wxWindow* pParent, VRM::IConnectionProxyBase* pConnection, VFH::CReadStream* pLeftStream,
           const VCM::CString& strLeftName, VFH::CReadStream* pRightStream, const VCM::CString& strRightName,
           const VDB::TMIMERecord& leftType, const VDB::TMIMERecord& rightType, const CDiffHeaders& headers,
           bool bLargeToolbar);
  // Keeps the geometry for the next one.
  ~CSCCDiff() override;

  // Showing restores the geometry first.
  bool Show(bool bShow = true) override;
  void EnsureLinesVisible(unsigned int nFirst, unsigned int nCount);

  CDiff* GetDiff() const { return m_pDiff; }

private:
  void OnCloseCommand(wxCommandEvent& event);

  CDiff* m_pDiff;
  wxBoxSizer* m_pSizer;
  CDlgConfig m_tConfig;

  wxDECLARE_CLASS(CSCCDiff);
  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
