#pragma once
// The repository wizard of a server: the new repository's name, and on
// Finish the server adds it with every permission for everyone. The rest
// of its pages (initial project, issue settings, permissions) come with the
// repository administration.

#include "VWXWizard.h"

namespace KOLVEX {

namespace VRM {
class CConnectionProxy;
} // namespace VRM

namespace VWX {

class CWizardReposNamePage;

class CWizardRepos : public CWizard
{
public:
  CWizardRepos(wxWindow* pParent, VRM::CConnectionProxy* pProxy);

  // True once the server has added the repository.
  bool Run();
  bool OnFinished() override;
  VCM::CString GetReposName() const { return m_strReposName; }
  CWizardReposNamePage* GetNamePage() const { return m_pNamePage; }

private:
  using CWizard::Run;

  VRM::CConnectionProxy* m_pProxy;
  CWizardReposNamePage* m_pNamePage;
  VCM::CString m_strReposName;
  bool m_bAdded;
};

} // namespace VWX
} // namespace KOLVEX
