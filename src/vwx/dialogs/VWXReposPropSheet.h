#pragma once
// The "Repository Properties" sheet: the repository's name, renamed on the
// server when OK is pressed with another one. The repository's other pages
// come with the repository administration.

#include "VCMString.h"
#include "VWXPropertySheetBase.h"

namespace KOLVEX {

namespace VRO {
class CReposViewProxy;
} // namespace VRO

namespace VWX {

class CReposPropNamePage;

class CReposPropSheet : public CPropertySheetBase
{
public:
  CReposPropSheet(wxWindow* pParent, VRO::CReposViewProxy* pView);

  // A name other than the repository's is checked and renamed on the
  // server; a refusal keeps the sheet open.
  bool OnOk() override;
  // True, with the new name, once the server renamed the repository.
  bool HaveRenamedRepos(VCM::CString& strName) const;
  CReposPropNamePage* GetNamePage() const { return m_pNamePage; }

private:
  VRO::CReposViewProxy* m_pView;
  CReposPropNamePage* m_pNamePage;
  bool m_bRenamed;
  VCM::CString m_strNewName;
};

} // namespace VWX
} // namespace KOLVEX
