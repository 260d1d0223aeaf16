#pragma once
// The "Check Consistency Wizard": compares the workspace's files on disk
// below the given paths with what the workspace records, lists what it
// found on seven pages (new, edited, missing, renamed, unchanged, read-only
// and writable files) for the user to check, and has the core correct the
// checked rows. Both steps run on a background task while the wizard is
// disabled; the task touches no window and no node a window knows: it
// analyses, reads the new files' types and makes the pages' rows, and the
// completion gives the pages those rows.
// Mode flags with bit 1 (Add on a folder) look for new files only, forced,
// start at once and leave the stored choices alone.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VRWObjectRef.h"
#include "VRWWorkspacePtr.h"
#include "VWXWizard.h"

#include <memory>

namespace KOLVEX {
namespace VRW {
class CConsistencyCheck;
class CWorkspace;
} // namespace VRW
namespace VWX {

class CConsistencyEditedWizPage;
class CConsistencyFwellWizPage;
class CConsistencyMissingWizPage;
class CConsistencyNewWizPage;
class CConsistencyReadonlyWizPage;
class CConsistencyRenamedWizPage;
class CConsistencyUnchangedWizPage;
class CConsistencyWelcomeWizPage;
class CConsistencyWizRoute;
class CConsistencyWizPageBase;
class CConsistencyWriteableWizPage;
class CMappingNodeFactory;

// What Finish hands to the action task: the checked rows of every page.
struct TConsistencyActionLists
{
  VCM::CArray<VCM::CFilePath> aNewFiles;
  VCM::CArray<VCM::CString> aFileTypes;
  VCM::CArray<VCM::CFilePath> aNewFolders;
  VCM::CArray<VCM::CFilePath> aEdited;
  VCM::CArray<VCM::CFilePath> aMissingFiles;
  VCM::CArray<VCM::CFilePath> aMissingFolders;
  VCM::CArray<VCM::CFilePath> aRenamedNew;
  VCM::CArray<VCM::CFilePath> aRenamedOld;
  VCM::CArray<VCM::CFilePath> aUnchanged;
  VCM::CArray<VCM::CFilePath> aReadOnly;
  VCM::CArray<VCM::CFilePath> aWritable;
};

class CConsistencyWizard : public CWizard
{
public:
  static constexpr unsigned int CHECKS_NEW_FILES_MODE = 1;
  // The wizard's own command that ends it once the actions took effect.
  static const int ID_WORKER_COMPLETED = 5051;
  // The seven result pages, in chain order.
  enum TResultPage
  {
    PAGE_NEW,
    PAGE_EDITED,
    PAGE_MISSING,
    PAGE_RENAMED,
    PAGE_UNCHANGED,
    PAGE_READONLY,
    PAGE_WRITEABLE,
    RESULT_PAGES
  };

  // The factory must not be null.
  CConsistencyWizard(wxWindow* pParent, const VCM::CArray<VCM::CFilePath>& aPaths, CMappingNodeFactory* pFactory,
                     const VCM::CString& strChangeset, unsigned int nChecks);
  ~CConsistencyWizard() override;

  // True when the wizard ended with its actions done; false as well when
  // its first page could not be made.
  bool Run();
  using CWizard::Run;

  // The analysis on a background task; the wizard moves on when it found
  // the lists. Always true.
  bool Start();
  // Whether Next on the welcome page must analyse: never analysed, or the
  // options, Force or the filters differ from those of the last analysis.
  bool NeedsAnalysis() const;
  bool IsAnalysed() const { return m_bAnalysed; }
  bool IsNewFilesMode() const { return (m_nChecks & CHECKS_NEW_FILES_MODE) != 0; }

  bool HaveNewFiles() const { return HaveResults(PAGE_NEW); }
  bool HaveEditedFiles() const { return HaveResults(PAGE_EDITED); }
  bool HaveMissingFiles() const { return HaveResults(PAGE_MISSING); }
  bool HaveRenamedFiles() const { return HaveResults(PAGE_RENAMED); }
  bool HaveUnchangedFiles() const { return HaveResults(PAGE_UNCHANGED); }
  bool HaveReadonlyFiles() const { return HaveResults(PAGE_READONLY); }
  bool HaveWriteableFiles() const { return HaveResults(PAGE_WRITEABLE); }
  // Whether the result page at that place has a checked row.
  bool HaveResults(int nPage) const;
  // The way through the pages as their checked rows decide it.
  CConsistencyWizRoute GetRoute() const;
  // The page Next and Back lead to from a place of the route.
  CWizardPage* GetNextPage(int nPlace) const;
  CWizardPage* GetPrevPage(int nPlace) const;
  CConsistencyWizPageBase* GetResultPage(int nPage) const;

  VRW::TObjectRef<VRW::CWorkspace> GetWorkspace() const;
  unsigned int GetWorkspaceID() const;
  unsigned int GetAnalyseOptions() const;

  CConsistencyWelcomeWizPage* GetWelcomePage() const { return m_pWelcome; }
  CConsistencyNewWizPage* GetNewPage() const { return m_pNew; }
  CConsistencyEditedWizPage* GetEditedPage() const { return m_pEdited; }
  CConsistencyMissingWizPage* GetMissingPage() const { return m_pMissing; }
  CConsistencyRenamedWizPage* GetRenamedPage() const { return m_pRenamed; }
  CConsistencyUnchangedWizPage* GetUnchangedPage() const { return m_pUnchanged; }
  CConsistencyReadonlyWizPage* GetReadonlyPage() const { return m_pReadonly; }
  CConsistencyWriteableWizPage* GetWriteablePage() const { return m_pWriteable; }
  CConsistencyFwellWizPage* GetFarewellPage() const { return m_pFarewell; }
  const VCM::CArray<VCM::CFilePath>& GetPaths() const { return m_aPaths; }
  bool AreActionsDone() const { return m_bActionsDone; }

  VCM::CString GetFarewellText() override;
  // Starts the action step; always false, the completion ends the wizard.
  bool OnFinished() override;

protected:
  // The core's analysis, on the task: a seam, so that a test can make it
  // fail the way the core may.
  virtual bool Analyse(VRW::CConsistencyCheck& check, const VCM::CArray<VCM::CFilePath>& aPaths, unsigned int nOptions,
                       bool bUnforced, const VCM::CArray<VCM::CFilePath>& aIncludes,
                       const VCM::CArray<VCM::CFilePath>& aExcludes);

private:
  struct TAnalysisInput;
  struct TAnalysis;
  struct TPerform;
  TAnalysisInput CurrentInput() const;
  void OnCheckWorker(TAnalysis& analysis);
  void OnCheckWorkerCompleted(TAnalysis& analysis);
  // The rows of the pages made on the task, then taken by the pages.
  static void MakePageRows(TAnalysis& analysis);
  void UpdatePageCheckLists(TAnalysis& analysis);
  void OnPerformWorkerCompleted(const TPerform& perform);
  void OnWorkerCompleted(wxCommandEvent& event);
  void ShowFailure(const VCM::CString& strMessage);
  // The page at a place of the route.
  CWizardPage* GetPlacePage(int nPlace) const;

  CConsistencyWelcomeWizPage* m_pWelcome;
  CConsistencyNewWizPage* m_pNew;
  CConsistencyEditedWizPage* m_pEdited;
  CConsistencyMissingWizPage* m_pMissing;
  CConsistencyRenamedWizPage* m_pRenamed;
  CConsistencyUnchangedWizPage* m_pUnchanged;
  CConsistencyReadonlyWizPage* m_pReadonly;
  CConsistencyWriteableWizPage* m_pWriteable;
  CConsistencyFwellWizPage* m_pFarewell;
  VCM::CArray<VCM::CFilePath> m_aPaths;
  VCM::CString m_strChangeset;
  // Used by the background tasks while the wizard is disabled, read on
  // the GUI thread only after they ended.
  std::unique_ptr<VRW::CConsistencyCheck> m_pCheck;
  CMappingNodeFactory* m_pFactory;
  unsigned int m_nChecks;
  bool m_bAnalysed;
  bool m_bActionsDone;
  bool m_bUnforced;
  // The choices of the last analysis that filled the pages.
  std::unique_ptr<TAnalysisInput> m_pLastInput;
};

} // namespace VWX
} // namespace KOLVEX
