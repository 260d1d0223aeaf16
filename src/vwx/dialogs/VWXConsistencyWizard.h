#pragma once
// The "Check Consistency Wizard": compares the workspace's files on disk
// below the given paths with what the workspace records, lists what it
// found for the user to tick, and has the core correct the ticked entries
// (new files and folders added, edited files checked out, missing files
// and folders marked deleted). Both steps run on a background task while
// the wizard is disabled. Check flags with bit 0 (the Add command on a
// folder) look for new files only, forced, start at once and leave the
// stored choices alone.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VRWWorkspacePtr.h"
#include "VWXWizard.h"

#include <memory>
#include <vector>

namespace KOLVEX {
namespace VRW {
class CConsistencyCheck;
}
namespace VWX {

class CConsistencyFwellWizPage;
class CConsistencyResultsWizPage;
class CConsistencyWelcomeWizPage;
class CMappingNodeFactory;

class CConsistencyWizard : public CWizard
{
public:
  static constexpr unsigned int CHECKS_NEW_FILES_MODE = 1;

  // One finding: its kind (a CConsistencyCheck::CHECK_ value) and path.
  struct TFinding
  {
    unsigned int nKind;
    bool bFolder;
    VCM::CFilePath path;
  };

  CConsistencyWizard(wxWindow* pParent, const VCM::CArray<VCM::CFilePath>& aPaths, CMappingNodeFactory* pFactory,
                     const VCM::CString& strChangeset, unsigned int nChecks);
  ~CConsistencyWizard() override;

  // True when the wizard ended with its actions done.
  bool Run();

  // The analysis on a background task; the wizard moves on when it found
  // the lists. Always true.
  bool Start();
  bool IsAnalysed() const { return m_bAnalysed; }
  bool IsNewFilesMode() const { return (m_nChecks & CHECKS_NEW_FILES_MODE) != 0; }
  // Whether the user left any finding ticked.
  bool HaveFindings() const;
  // What the findings page lists, in its order.
  const std::vector<TFinding>& GetFindings() const { return m_aFindings; }
  VRW::CWorkspacePtr GetWorkspace() const;
  unsigned int GetWorkspaceID() const;
  CConsistencyWelcomeWizPage* GetWelcomePage() const { return m_pWelcome; }
  CConsistencyResultsWizPage* GetResultsPage() const { return m_pResults; }
  CConsistencyFwellWizPage* GetFarewellPage() const { return m_pFarewell; }
  const VCM::CArray<VCM::CFilePath>& GetPaths() const { return m_aPaths; }
  // The result of the last action step; -1 before one ran.
  int GetActionsResult() const { return m_nActionsResult; }

  VCM::CString GetFarewellText() override;
  // Starts the action step; always false, the completion ends the wizard.
  bool OnFinished() override;

private:
  struct TActions;
  void OnAnalysed();
  void OnPerformed();

  VCM::CArray<VCM::CFilePath> m_aPaths;
  CMappingNodeFactory* m_pFactory;
  VCM::CString m_strChangeset;
  unsigned int m_nChecks;
  CConsistencyWelcomeWizPage* m_pWelcome;
  CConsistencyResultsWizPage* m_pResults;
  CConsistencyFwellWizPage* m_pFarewell;
  // Used by the background tasks while the wizard is disabled, read on
  // the GUI thread only after they ended.
  std::unique_ptr<VRW::CConsistencyCheck> m_pCheck;
  std::vector<TFinding> m_aFindings;
  bool m_bAnalysed;
  bool m_bAnalyseResult;
  int m_nActionsResult;
};

} // namespace VWX
} // namespace KOLVEX
