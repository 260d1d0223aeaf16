#pragma once
// The consistency wizard's page of missing files and folders, and the
// choice of what becomes of them: marked deleted, or got again from the
// server. The choice is remembered when the page is left with Next.

#include "VWXConsistencyWizPgBase.h"

class wxRadioButton;

namespace KOLVEX {
namespace VWX {

class CConsistencyMissingWizPage : public CConsistencyWizPageBase
{
public:
  static const int ID_DELETE_FILES = 20393;
  static const int ID_GET_FILES = 20394;

  explicit CConsistencyMissingWizPage(CConsistencyWizard* pWizard);

  void OnCreateControls() override;
  bool OnExit(CWizard::TDirection nDirection) override;

  // Bound to the two radio buttons; both false until the page is shown.
  bool m_bDeleteFiles;
  bool m_bGetFiles;
};

} // namespace VWX
} // namespace KOLVEX
