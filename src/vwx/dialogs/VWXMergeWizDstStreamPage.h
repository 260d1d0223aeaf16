#pragma once
// The merge wizard's "Destination Stream" page: the stream tree of the
// repository. Leaving it needs no selection; the destination is then 0.

#include "VWXWizardPage.h"

namespace KOLVEX {
namespace VWX {

class CMergeWizard;
class CStreamTreeCtrl;

class CMergeWizDstStreamPage : public CWizardPage
{
public:
  explicit CMergeWizDstStreamPage(CMergeWizard* pWizard);

  bool OnExit(CWizard::TDirection nDirection) override;
  void OnCreateControls() override;

  // The selected stream, 0 for none.
  unsigned int GetStreamID() const;
  CStreamTreeCtrl* GetStreamTree() const { return m_pStreamTree; }

private:
  CMergeWizard* m_pWizard;
  CStreamTreeCtrl* m_pStreamTree;
};

} // namespace VWX
} // namespace KOLVEX
