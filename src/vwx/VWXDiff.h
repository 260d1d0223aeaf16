#pragma once
// The diff window as the perspectives place it: until the diff windows
// take its place it shows the two texts side by side, read-only, under
// their names.

#include "VCMString.h"
#include "VWXWndDetail.h"

#include <wx/panel.h>

namespace KOLVEX {

namespace VDB {
class TMIMERecord;
} // namespace VDB
namespace VFH {
class CReadStream;
} // namespace VFH
namespace VRM {
class IConnectionProxyBase;
} // namespace VRM

namespace VWX {

class CDiffHeaders;

class CDiff : public wxPanel, public IWndDetail
{
public:
  CDiff(wxWindow* pParent, VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1,
        const VCM::CString& strName1, VFH::CReadStream* pStream2, const VCM::CString& strName2,
        const VDB::TMIMERecord& type1, const VDB::TMIMERecord& type2, const CDiffHeaders& headers,
        bool bLargeImages, unsigned int nFlags);

  void Populate() override {}
  wxWindow* GetWxWnd() override { return this; }

  // The texts read from the two streams.
  const wxString& GetText(int nSide) const { return m_aTexts[nSide == 0 ? 0 : 1]; }

private:
  wxWindow* MakeSide(const VCM::CString& strName, const wxString& strText);

  wxString m_aTexts[2];
};

} // namespace VWX
} // namespace KOLVEX
