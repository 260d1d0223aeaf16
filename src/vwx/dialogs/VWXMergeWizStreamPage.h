#pragma once
// The merge wizard's "Source Stream" page: the tabbed stream picker, made
// at the first visit. Leaving forward needs a stream other than the
// destination.

#include "VCMString.h"
#include "VWXWizardPage.h"

namespace KOLVEX {
namespace VWX {

class CMergeWizard;
class CStreamSelectionPanel;

class CMergeWizStreamPage : public CWizardPage
{
public:
  static const wchar_t PSZ_SAME_STREAM_MSG[];
  // What the picker offers: the Streams page and the projects page where
  // the repository uses projects, without the tasks page.
  static const uint32_t PICKER_FLAGS = 16740;

  explicit CMergeWizStreamPage(CMergeWizard* pWizard);

  bool OnEnter(CWizard::TDirection nDirection) override;
  bool OnExit(CWizard::TDirection nDirection) override;
  void OnCreateControls() override;

  unsigned int GetStreamID() const;
  VCM::CString GetStreamPath() const;
  // Null before the first visit.
  CStreamSelectionPanel* GetPicker() const { return m_pStreamPanel; }

private:
  CMergeWizard* m_pWizard;
  CStreamSelectionPanel* m_pStreamPanel;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
