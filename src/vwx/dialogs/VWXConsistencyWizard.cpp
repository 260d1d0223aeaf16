#include "VWXConsistencyWizard.h"

#include "VROOptionsConfig.h"
#include "VRWConsistencyCheck.h"
#include "VWXConsistencyFwellWizPage.h"
#include "VWXConsistencyResultsWizPage.h"
#include "VWXConsistencyWelcomeWizPage.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMainFrame.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWindowTaskWorker.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 5;
const int HELP_SECTION = 2;
const EImageId HEADER_IMAGE = static_cast<EImageId>(108);

using TCheck = VRW::CConsistencyCheck;

} // namespace

// The ticked findings, sorted into the lists the core's actions take.
struct CConsistencyWizard::TActions
{
  VCM::CArray<VCM::CFilePath> aNewFiles;
  VCM::CArray<VCM::CString> aFileTypes;
  VCM::CArray<VCM::CFilePath> aNewFolders;
  VCM::CArray<VCM::CFilePath> aEdited;
  VCM::CArray<VCM::CFilePath> aMissingFiles;
  VCM::CArray<VCM::CFilePath> aMissingFolders;
  VCM::CArray<VCM::CFilePath> aNone;
};

CConsistencyWizard::CConsistencyWizard(wxWindow* pParent, const VCM::CArray<VCM::CFilePath>& aPaths,
                                       CMappingNodeFactory* pFactory, const VCM::CString& strChangeset,
                                       unsigned int nChecks)
  : CWizard(pParent, VCM::CString(L"Check Consistency Wizard"),
            CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION,
                                                 VCM::CString())
              .wc_str(),
            VCM::CString(L"WizConsistency"), HEADER_IMAGE, CDlgConfig::eSizeMedium),
    m_aPaths(aPaths), m_pFactory(pFactory), m_strChangeset(strChangeset), m_nChecks(nChecks), m_pWelcome(nullptr),
    m_pResults(nullptr), m_pFarewell(nullptr), m_bAnalysed(false), m_bAnalyseResult(false), m_nActionsResult(-1)
{
  m_pWelcome = new CConsistencyWelcomeWizPage(this, nChecks);
  m_pResults = new CConsistencyResultsWizPage(this);
  m_pFarewell = new CConsistencyFwellWizPage(this);
  CWizardPage::Chain(m_pWelcome, m_pResults);
  CWizardPage::Chain(m_pResults, m_pFarewell);
}

CConsistencyWizard::~CConsistencyWizard() {}

bool CConsistencyWizard::Run()
{
  return CWizard::Run(m_pWelcome);
}

VRW::CWorkspacePtr CConsistencyWizard::GetWorkspace() const
{
  return m_pFactory != nullptr ? m_pFactory->GetWorkspace() : VRW::CWorkspacePtr();
}

unsigned int CConsistencyWizard::GetWorkspaceID() const
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  return workspace.IsOk() ? workspace->GetWorkspaceID() : 0;
}

bool CConsistencyWizard::HaveFindings() const
{
  return m_pResults->HasTicked();
}

bool CConsistencyWizard::Start()
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  const unsigned int nOptions = m_pWelcome->GetAnalyseOptions();
  const bool bUnforced = !m_pWelcome->IsForced();
  VCM::CArray<VCM::CFilePath> aIncludes;
  VCM::CArray<VCM::CFilePath> aExcludes;
  VRO::COptionsConfig options;
  options.GetConsistencyFilters(GetWorkspaceID(), true, aIncludes);
  options.GetConsistencyFilters(GetWorkspaceID(), false, aExcludes);
  m_pCheck = std::make_unique<TCheck>(workspace);
  m_bAnalyseResult = false;
  // Nothing may be pressed, nor the wizard closed, while the task uses it.
  Enable(false);
  TCheck* pCheck = m_pCheck.get();
  const VCM::CArray<VCM::CFilePath> aPaths = m_aPaths;
  RunTask(
    this,
    [this, pCheck, aPaths, nOptions, bUnforced, aIncludes, aExcludes] {
      m_bAnalyseResult = pCheck->Analyse(aPaths, nOptions, bUnforced, aIncludes, aExcludes);
    },
    [this] { OnAnalysed(); });
  return true;
}

void CConsistencyWizard::OnAnalysed()
{
  Enable(true);
  if (!m_bAnalyseResult || CWindowTaskWorker::HasCompletingTaskFailed())
    return;
  m_aFindings.clear();
  const auto add = [this](unsigned int nKind, bool bFolder, const VCM::CArray<VCM::CFilePath>& aPaths) {
    for (int i = 0; i < aPaths.GetCount(); ++i)
      m_aFindings.push_back({nKind, bFolder, aPaths[i]});
  };
  add(TCheck::CHECK_NEW, true, m_pCheck->m_aNewFolders);
  add(TCheck::CHECK_NEW, false, m_pCheck->m_aNewFiles);
  // This wizard has no rows for renamed files yet: the two halves of a
  // pair show as the new file and the missing one, as they did before
  // pairs were found, so that no change on disk goes unlisted.
  add(TCheck::CHECK_NEW, false, m_pCheck->m_aRenamedTo);
  add(TCheck::CHECK_EDITED, false, m_pCheck->m_aEditedFiles);
  add(TCheck::CHECK_MISSING, true, m_pCheck->m_aMissingFolders);
  add(TCheck::CHECK_MISSING, false, m_pCheck->m_aMissingFiles);
  add(TCheck::CHECK_MISSING, false, m_pCheck->m_aRenamedFrom);
  m_pResults->SetFindings(m_aFindings);
  m_bAnalysed = true;
  NavigateToPage(m_pWelcome->GetNext(), DIR_FORWARD);
}

VCM::CString CConsistencyWizard::GetFarewellText()
{
  bool aKinds[3] = {false, false, false};
  for (size_t i = 0; i < m_aFindings.size(); ++i)
  {
    if (!m_pResults->IsTicked(i))
      continue;
    const unsigned int nKind = m_aFindings[i].nKind;
    aKinds[nKind == TCheck::CHECK_NEW ? 0 : nKind == TCheck::CHECK_EDITED ? 1 : 2] = true;
  }
  VCM::CString strText;
  if (aKinds[0])
    strText += L"New files have been found which have not been added to Kolvex. The files will be added.\n\n";
  if (aKinds[1])
    strText +=
      L"Files have been found which have been edited but not checked out. The files will be checked out.\n\n";
  if (aKinds[2])
    strText += L"Files are missing that have not been deleted. The files will be deleted.\n\n";
  if (strText.empty())
    strText = L"No Inconsistencies have been identified.";
  return strText;
}

bool CConsistencyWizard::OnFinished()
{
  auto pActions = std::make_shared<TActions>();
  for (size_t i = 0; i < m_aFindings.size(); ++i)
  {
    if (!m_pResults->IsTicked(i))
      continue;
    const TFinding& finding = m_aFindings[i];
    if (finding.nKind == TCheck::CHECK_NEW)
      (finding.bFolder ? pActions->aNewFolders : pActions->aNewFiles).Add(finding.path);
    else if (finding.nKind == TCheck::CHECK_EDITED)
      pActions->aEdited.Add(finding.path);
    else
      (finding.bFolder ? pActions->aMissingFolders : pActions->aMissingFiles).Add(finding.path);
  }
  // The check of the analysis is the one that acts; without one (Finish
  // before any analysis) there is nothing to do.
  if (!m_pCheck)
    m_pCheck = std::make_unique<TCheck>(GetWorkspace());
  Enable(false);
  TCheck* pCheck = m_pCheck.get();
  const VCM::CString strChangeset = m_strChangeset;
  m_nActionsResult = -1;
  RunTask(
    this,
    [this, pCheck, pActions, strChangeset] {
      const TActions& a = *pActions;
      m_nActionsResult = pCheck->PerformActions(a.aNewFiles, a.aFileTypes, a.aNewFolders, a.aEdited,
                                                a.aMissingFiles, a.aMissingFolders, false, a.aNone, a.aNone,
                                                a.aNone, a.aNone, a.aNone, strChangeset);
    },
    [this] { OnPerformed(); });
  return false;
}

void CConsistencyWizard::OnPerformed()
{
  Enable(true);
  if (!CWindowTaskWorker::HasCompletingTaskFailed() &&
      (m_nActionsResult == TCheck::ACTIONS_DONE || m_nActionsResult == TCheck::ACTIONS_NONE))
  {
    EndModal(wxID_OK);
    return;
  }
  // The wizard stays on its last page, so that Finish can be tried again.
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayErrorMsg(L"Failed to perform actions for check consistency", false);
}

} // namespace VWX
} // namespace KOLVEX
