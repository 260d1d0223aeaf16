#include "VWXNotAvailableBox.h"

#include "VRWWorkspace.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMsgBoxBase.h"

#include <wx/defs.h>

namespace KOLVEX {
namespace VWX {

CNotAvailableBox::CNotAvailableBox(wxWindow* pParent, CMappingNodeFactory* pFactory, const VCM::CString& strCaption,
                                   const wchar_t* pszFormat)
  : m_pParent(pParent), m_strCaption(strCaption)
{
  const VCM::CString strName = pFactory != nullptr && pFactory->GetWorkspace().IsOk()
                                 ? pFactory->GetWorkspace()->GetFriendlyName()
                                 : VCM::CString();
  m_strMessage = VCM::CString(wxString::Format(pszFormat, static_cast<const wxString&>(strName)));
}

bool CNotAvailableBox::Show() const
{
  CMessageBoxBase box(m_pParent, m_strCaption, m_strMessage, wxOK | wxCANCEL | wxICON_INFORMATION, VCM::CString(),
                      VCM::CString(), VCM::CString());
  return box.ShowModal() == wxID_OK;
}

} // namespace VWX
} // namespace KOLVEX
