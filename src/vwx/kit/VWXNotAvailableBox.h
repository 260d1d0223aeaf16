#pragma once
// What a workspace command that this client does not carry out yet shows
// in its place: its caption, the text with the workspace's name for "%s",
// OK and Cancel.

#include "VCMString.h"

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CNotAvailableBox
{
public:
  CNotAvailableBox(wxWindow* pParent, CMappingNodeFactory* pFactory, const VCM::CString& strCaption,
                   const wchar_t* pszFormat);
  // True for OK; nothing of the workspace changes either way.
  bool Show() const;

private:
  wxWindow* m_pParent;
  VCM::CString m_strCaption;
  VCM::CString m_strMessage;
};

} // namespace VWX
} // namespace KOLVEX
