#pragma once
// The General page of a stream's property sheet: the stream's path, its
// parent stream's, the changeset it was made at, its description and the
// user who locks it. The lock holder is always among the entries, so that
// saving another change never clears the lock unasked.

#include "VCMString.h"
#include "VWXPropertySheetPageBase.h"

#include <wx/string.h>

class wxChoice;

namespace KOLVEX {
namespace VWX {

class CStreamPropSheet;

class CStreamPropSheetGenPg : public CPropertySheetPageBase
{
public:
  explicit CStreamPropSheetGenPg(CStreamPropSheet* pSheet);

  void OnCreateControls() override;
  // The number of the chosen lock-user entry; 0 for the empty entry, or
  // without the list or a choice.
  unsigned int GetLockUserID() const;
  // What the description edit held when OK was pressed.
  VCM::CString GetDescription() const { return VCM::CString(m_strDescription); }
  wxChoice* GetLockUserList() const { return m_pLockUser; }

private:
  // The three texts the labels show: the bare name, nothing and nothing
  // while the server cannot be asked.
  void ReadPaths(wxString& strPath, wxString& strParent, wxString& strCreation) const;
  void FillLockUsers();

  CStreamPropSheet* m_pSheet;
  wxString m_strDescription;
  wxChoice* m_pLockUser;
};

} // namespace VWX
} // namespace KOLVEX
