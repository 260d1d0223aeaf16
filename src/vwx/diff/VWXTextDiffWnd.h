#pragma once
// The text comparison as the diff panel hosts it: the text diff control
// under its tool bar. The panel fills it again for each new comparison of
// text, so the tool bar (and the state of its line-number tool) stays.

#include "VCMArray.h"
#include "VCMString.h"

#include <wx/accel.h>
#include <wx/panel.h>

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

class CDiffHeaders;
class CTextDiffCtrl;
class CToolbar;

class CTextDiffWnd : public wxPanel
{
public:
  CTextDiffWnd(wxWindow* pParent, VRM::IConnectionProxyBase* pConnection, VFH::CReadStream* pLeftStream,
               const VCM::CString& strLeftName, VFH::CReadStream* pRightStream, const VCM::CString& strRightName,
               const VDB::TMIMERecord& leftType, const VDB::TMIMERecord& rightType, const CDiffHeaders& headers,
               bool bLargeToolbar, unsigned int nTopLine);
  ~CTextDiffWnd() override;

  void Populate(VRM::IConnectionProxyBase* pConnection, VFH::CReadStream* pLeftStream, const VCM::CString& strLeftName,
                VFH::CReadStream* pRightStream, const VCM::CString& strRightName, const VDB::TMIMERecord& leftType,
                const VDB::TMIMERecord& rightType, const CDiffHeaders& headers, unsigned int nTopLine);
  void EnsureLinesVisible(unsigned int nFirst, unsigned int nCount);
  unsigned int GetTopLine() const;
  void ShowPrevChanges();
  void ShowNextChanges();
  VCM::CArray<wxAcceleratorEntry> GetAcceleratorEntries() const;

  CTextDiffCtrl* GetDiffCtrl() const { return m_pDiffCtrl; }
  CToolbar* GetToolbar() const { return m_pToolbar; }

private:
  CTextDiffCtrl* m_pDiffCtrl;
  bool m_bLargeToolbar;
  CToolbar* m_pToolbar;

  wxDECLARE_CLASS(CTextDiffWnd);
};

} // namespace VWX
} // namespace KOLVEX
