#include "VWXConsistencyWizard.h"

#include "KVXBaseException.h"
#include "VRMConnectionProxy.h"
#include "VRMProgressCancel.h"
#include "VROOptionsConfig.h"
#include "VRWConsistencyCheck.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXConsistencyEditedWizPg.h"
#include "VWXConsistencyFwellWizPg.h"
#include "VWXConsistencyMissingWizPg.h"
#include "VWXConsistencyNewWizPg.h"
#include "VWXConsistencyReadonlyWizPg.h"
#include "VWXConsistencyRenamedWizPg.h"
#include "VWXConsistencyResultsNode.h"
#include "VWXConsistencyUnchangedWizPg.h"
#include "VWXConsistencyWelcomeWizPage.h"
#include "VWXConsistencyWizRoute.h"
#include "VWXConsistencyWriteableWizPg.h"
#include "VWXFrame.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWindowTaskWorker.h"

#include <wx/log.h>

#include <exception>

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 5;
const int HELP_SECTION = 2;
const EImageId HEADER_IMAGE = static_cast<EImageId>(108);
const long MESSAGE_STYLE = 260;
// The item kinds that choose the rows' pictures: added, edited, deleted.
const int ITEM_ADD = CConsistencyResultsNode::KIND_NEW;
const int ITEM_EDIT = CConsistencyResultsNode::KIND_RECORDED;
const int ITEM_DELETE = CConsistencyResultsNode::KIND_MISSING_FILE;
const int LIST_STEPS = 7;

using TCheck = VRW::CConsistencyCheck;

bool SamePaths(const VCM::CArray<VCM::CFilePath>& aOne, const VCM::CArray<VCM::CFilePath>& aOther)
{
  if (aOne.GetCount() != aOther.GetCount())
    return false;
  for (int i = 0; i < aOne.GetCount(); ++i)
    if (aOne[i].GeneratePath() != aOther[i].GeneratePath())
      return false;
  return true;
}

// How a task's core call ended, for its completion to tell.
struct TOutcome
{
  bool bCancelled = false;
  VCM::CString strFailure;
};

template <class TCall>
void Guarded(TOutcome& outcome, TCall call)
{
  try
  {
    call();
  }
  catch (const VRM::EProgressCancel&)
  {
    outcome.bCancelled = true;
  }
  catch (const EBaseException& e)
  {
    outcome.strFailure = e.GetErrorMessage();
  }
  catch (const std::exception& e)
  {
    outcome.strFailure = wxString::FromUTF8(e.what());
  }
}

} // namespace

// What decides an analysis, kept to see whether a later Next must analyse
// again.
struct CConsistencyWizard::TAnalysisInput
{
  unsigned int nOptions = 0;
  bool bUnforced = false;
  VCM::CArray<VCM::CFilePath> aIncludes;
  VCM::CArray<VCM::CFilePath> aExcludes;

  bool operator==(const TAnalysisInput& other) const
  {
    return nOptions == other.nOptions && bUnforced == other.bUnforced && SamePaths(aIncludes, other.aIncludes) &&
           SamePaths(aExcludes, other.aExcludes);
  }
};

// The analysis task's record: its input, the check it uses, and what it
// found and prepared for the pages.
struct CConsistencyWizard::TAnalysis
{
  TAnalysisInput input;
  VCM::CArray<VCM::CFilePath> aPaths;
  TCheck* pCheck = nullptr;
  VRW::TObjectRef<VRW::CWorkspace> workspace;
  VRM::IConnectionProxyBase* pConnection = nullptr;
  bool bAnalysed = false;
  // The user's choices for files being added, read on the GUI thread.
  bool bReadWhole = false;
  int nTolerance = 0;
  // The new files' types, read on the task.
  VCM::CArray<VCM::CString> aNewFileTypes;
  // The rows of the result pages but the renamed one, made on the task,
  // taken by the pages on the GUI thread.
  CConsistencyResultsNode::TRows aRows[RESULT_PAGES];
  TOutcome outcome;
};

struct CConsistencyWizard::TPerform
{
  TConsistencyActionLists lists;
  bool bGetFiles = false;
  TCheck* pCheck = nullptr;
  VCM::CString strChangeset;
  VRM::IConnectionProxyBase* pConnection = nullptr;
  int nResult = -1;
  bool bLogSuspended = false;
  TOutcome outcome;
};

CConsistencyWizard::CConsistencyWizard(wxWindow* pParent, const VCM::CArray<VCM::CFilePath>& aPaths,
                                       CMappingNodeFactory* pFactory, const VCM::CString& strChangeset,
                                       unsigned int nChecks)
  : CWizard(
      pParent, VCM::CString(L"Check Consistency Wizard"),
      CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, VCM::CString())
        .wc_str(),
      VCM::CString(L"WizConsistency"), HEADER_IMAGE, CDlgConfig::eSizeMedium),
    m_pWelcome(nullptr),
    m_pNew(nullptr),
    m_pEdited(nullptr),
    m_pMissing(nullptr),
    m_pRenamed(nullptr),
    m_pUnchanged(nullptr),
    m_pReadonly(nullptr),
    m_pWriteable(nullptr),
    m_pFarewell(nullptr),
    m_aPaths(aPaths),
    m_strChangeset(strChangeset),
    m_pFactory(pFactory),
    m_nChecks(nChecks),
    m_bAnalysed(false),
    m_bActionsDone(false),
    m_bUnforced(false)
{
  {
    // A panel that does not load is told by Run, in the wizard's words.
    wxLogNull tQuiet;
    m_pWelcome = new CConsistencyWelcomeWizPage(this, nChecks);
  }
  m_pNew = new CConsistencyNewWizPage(this);
  m_pEdited = new CConsistencyEditedWizPage(this);
  m_pMissing = new CConsistencyMissingWizPage(this);
  m_pRenamed = new CConsistencyRenamedWizPage(this);
  m_pUnchanged = new CConsistencyUnchangedWizPage(this);
  m_pReadonly = new CConsistencyReadonlyWizPage(this);
  m_pWriteable = new CConsistencyWriteableWizPage(this);
  m_pFarewell = new CConsistencyFwellWizPage(this);
  CWizardPage* aChain[] = {m_pWelcome,   m_pNew,      m_pEdited,    m_pMissing, m_pRenamed,
                           m_pUnchanged, m_pReadonly, m_pWriteable, m_pFarewell};
  for (size_t i = 1; i < sizeof(aChain) / sizeof(aChain[0]); ++i)
    CWizardPage::Chain(aChain[i - 1], aChain[i]);
  Bind(wxEVT_MENU, &CConsistencyWizard::OnWorkerCompleted, this, ID_WORKER_COMPLETED);
}

CConsistencyWizard::~CConsistencyWizard() {}

bool CConsistencyWizard::Run()
{
  bool bResult = false;
  if (m_pWelcome->IsResourceMissing())
    ShowFailure(L"The dialog 'CheckConsistencyWelcomePg' could not be loaded.");
  else
    bResult = CWizard::Run(m_pWelcome);
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->SetLogWindowAllowed(false);
  return bResult;
}

VRW::TObjectRef<VRW::CWorkspace> CConsistencyWizard::GetWorkspace() const
{
  return m_pFactory != nullptr ? VRW::TObjectRef<VRW::CWorkspace>(m_pFactory->GetWorkspace())
                               : VRW::TObjectRef<VRW::CWorkspace>();
}

unsigned int CConsistencyWizard::GetWorkspaceID() const
{
  const VRW::TObjectRef<VRW::CWorkspace> workspace = GetWorkspace();
  return workspace.GetObject() != nullptr ? workspace.GetObject()->GetWorkspaceID() : 0;
}

unsigned int CConsistencyWizard::GetAnalyseOptions() const
{
  return m_pWelcome->GetAnalyseOptions();
}

CConsistencyWizPageBase* CConsistencyWizard::GetResultPage(int nPage) const
{
  CConsistencyWizPageBase* aPages[RESULT_PAGES] = {m_pNew,       m_pEdited,   m_pMissing,  m_pRenamed,
                                                   m_pUnchanged, m_pReadonly, m_pWriteable};
  return nPage >= 0 && nPage < RESULT_PAGES ? aPages[nPage] : nullptr;
}

bool CConsistencyWizard::HaveResults(int nPage) const
{
  const CConsistencyWizPageBase* pPage = GetResultPage(nPage);
  return pPage != nullptr && pPage->HasItems();
}

CWizardPage* CConsistencyWizard::GetPlacePage(int nPlace) const
{
  if (nPlace == CConsistencyWizRoute::WELCOME)
    return m_pWelcome;
  if (nPlace == CConsistencyWizRoute::FAREWELL)
    return m_pFarewell;
  return GetResultPage(nPlace);
}

CWizardPage* CConsistencyWizard::GetNextPage(int nPlace) const
{
  return GetPlacePage(GetRoute().Next(nPlace));
}

CWizardPage* CConsistencyWizard::GetPrevPage(int nPlace) const
{
  return GetPlacePage(GetRoute().Prev(nPlace));
}

// The filters are read here, on the GUI thread, as the options file is
// the GUI's.
CConsistencyWizard::TAnalysisInput CConsistencyWizard::CurrentInput() const
{
  TAnalysisInput input;
  input.nOptions = GetAnalyseOptions();
  input.bUnforced = !m_pWelcome->IsForced();
  const VRO::COptionsConfig options;
  options.GetConsistencyFilters(GetWorkspaceID(), true, input.aIncludes);
  options.GetConsistencyFilters(GetWorkspaceID(), false, input.aExcludes);
  return input;
}

bool CConsistencyWizard::NeedsAnalysis() const
{
  return !m_bAnalysed || m_pLastInput == nullptr || !(*m_pLastInput == CurrentInput());
}

bool CConsistencyWizard::Start()
{
  auto pAnalysis = std::make_shared<TAnalysis>();
  pAnalysis->input = CurrentInput();
  pAnalysis->aPaths = m_aPaths;
  pAnalysis->workspace = GetWorkspace();
  const VRO::COptionsConfig options;
  pAnalysis->bReadWhole = options.ReadEntireFileOnAdd();
  pAnalysis->nTolerance = options.FileAddBinaryTolerance();
  if (m_pFactory != nullptr)
    pAnalysis->pConnection = m_pFactory->GetConnection();
  m_bUnforced = pAnalysis->input.bUnforced;
  m_bAnalysed = false;
  // The check of an earlier analysis goes: its rows are the pages' now.
  m_pCheck = std::make_unique<TCheck>(VRW::CWorkspacePtr(pAnalysis->workspace));
  pAnalysis->pCheck = m_pCheck.get();
  // The three phases' frame is opened and closed on the GUI thread, which
  // keeps the progress window's own state; the task only moves it.
  if (pAnalysis->pConnection != nullptr)
    pAnalysis->pConnection->OnMultiProgressBegin(L"Checking Consistency", 3);
  // Nothing may be pressed, nor the wizard closed, while the task uses it.
  Enable(false);
  RunTask(
    this, [this, pAnalysis] { OnCheckWorker(*pAnalysis); }, [this, pAnalysis] { OnCheckWorkerCompleted(*pAnalysis); });
  return true;
}

bool CConsistencyWizard::Analyse(TCheck& check, const VCM::CArray<VCM::CFilePath>& aPaths, unsigned int nOptions,
                                 bool bUnforced, const VCM::CArray<VCM::CFilePath>& aIncludes,
                                 const VCM::CArray<VCM::CFilePath>& aExcludes)
{
  return check.Analyse(aPaths, nOptions, bUnforced, aIncludes, aExcludes);
}

// On the task: the analysis, then the pages' rows, new nodes that no
// window, factory nor other node knows yet. No window, no node a window
// shows and no message box is touched here.
void CConsistencyWizard::OnCheckWorker(TAnalysis& analysis)
{
  VRM::IConnectionProxyBase* pConnection = analysis.pConnection;
  Guarded(analysis.outcome, [&] {
    const TAnalysisInput& in = analysis.input;
    if (!Analyse(*analysis.pCheck, analysis.aPaths, in.nOptions, in.bUnforced, in.aIncludes, in.aExcludes))
      return;
    if (pConnection != nullptr)
      pConnection->OnProgressBegin(L"Updating file lists", LIST_STEPS, false, false);
    try
    {
      MakePageRows(analysis);
    }
    catch (...)
    {
      if (pConnection != nullptr)
        pConnection->OnProgressEnd();
      throw;
    }
    if (pConnection != nullptr)
      pConnection->OnProgressEnd();
    analysis.bAnalysed = true;
  });
}

// On the task: one step a page. The rows are made here so that the GUI
// thread only takes them, however many files were found.
void CConsistencyWizard::MakePageRows(TAnalysis& analysis)
{
  const TCheck& check = *analysis.pCheck;
  const VCM::CArray<VCM::CFilePath> aNone;
  CConsistencyResultsNode::DetectFileTypes(analysis.workspace, check.m_aNewFiles, analysis.bReadWhole,
                                           analysis.nTolerance, analysis.aNewFileTypes);
  struct TPageRows
  {
    int nPage;
    const VCM::CArray<VCM::CFilePath>& aFiles;
    const VCM::CArray<VCM::CFilePath>& aFolders;
    int nKind;
  };
  const TPageRows aPages[] = {{PAGE_NEW, check.m_aNewFiles, check.m_aNewFolders, ITEM_ADD},
                              {PAGE_EDITED, check.m_aEditedFiles, aNone, ITEM_EDIT},
                              {PAGE_MISSING, check.m_aMissingFiles, check.m_aMissingFolders, ITEM_DELETE},
                              {PAGE_UNCHANGED, check.m_aUnchangedFiles, aNone, ITEM_EDIT},
                              {PAGE_READONLY, check.m_aReadOnlyFiles, aNone, ITEM_EDIT},
                              {PAGE_WRITEABLE, check.m_aWritableFiles, aNone, ITEM_EDIT}};
  int nStep = 0;
  for (const TPageRows& page : aPages)
  {
    const bool bTypes = page.nPage == PAGE_NEW;
    CConsistencyResultsNode::MakeRows(page.aFiles, bTypes ? analysis.aNewFileTypes : VCM::CArray<VCM::CString>(),
                                      page.aFolders, page.nKind, bTypes, analysis.aRows[page.nPage]);
    if (analysis.pConnection != nullptr)
      analysis.pConnection->OnProgressUpdate(++nStep, nullptr);
  }
}

void CConsistencyWizard::OnCheckWorkerCompleted(TAnalysis& analysis)
{
  if (analysis.pConnection != nullptr)
    analysis.pConnection->OnMultiProgressEnd();
  Enable(true);
  if (analysis.outcome.bCancelled)
    return;
  if (!analysis.outcome.strFailure.empty())
  {
    ShowFailure(L"The consistency check failed: " + analysis.outcome.strFailure);
    return;
  }
  if (!analysis.bAnalysed)
  {
    ShowFailure(L"Failed to analyse the workspace.");
    return;
  }
  UpdatePageCheckLists(analysis);
  m_pLastInput = std::make_unique<TAnalysisInput>(analysis.input);
  m_bAnalysed = true;
  NavigateToPage(m_pWelcome->GetNext(), DIR_FORWARD);
}

void CConsistencyWizard::UpdatePageCheckLists(TAnalysis& analysis)
{
  const TCheck& check = *analysis.pCheck;
  for (int nPage = 0; nPage < RESULT_PAGES; ++nPage)
    if (nPage != PAGE_RENAMED)
      GetResultPage(nPage)->SetRows(analysis.aRows[nPage], nPage == PAGE_NEW);
  // The pairs of moved files are few: their rows are made here.
  m_pRenamed->SetFiles(check.m_aRenamedTo, check.m_aRenamedFrom);
}

CConsistencyWizRoute CConsistencyWizard::GetRoute() const
{
  return CConsistencyWizRoute([this](int nPage) { return HaveResults(nPage); });
}

VCM::CString CConsistencyWizard::GetFarewellText()
{
  const CConsistencyWizRoute::TMissingAction nMissing =
    m_pMissing->m_bDeleteFiles ? CConsistencyWizRoute::MISSING_DELETE
    : m_pMissing->m_bGetFiles  ? CConsistencyWizRoute::MISSING_GET
                               : CConsistencyWizRoute::MISSING_UNCHOSEN;
  return GetRoute().FarewellText(nMissing);
}

bool CConsistencyWizard::OnFinished()
{
  auto pPerform = std::make_shared<TPerform>();
  TConsistencyActionLists& lists = pPerform->lists;
  m_pNew->GetSelectedFiles(lists.aNewFiles, lists.aFileTypes);
  m_pNew->GetSelectedFolders(lists.aNewFolders);
  m_pEdited->GetSelectedFiles(lists.aEdited);
  m_pMissing->GetSelectedFiles(lists.aMissingFiles);
  m_pMissing->GetSelectedFolders(lists.aMissingFolders);
  m_pRenamed->GetSelectedFiles(lists.aRenamedNew, lists.aRenamedOld);
  m_pUnchanged->GetSelectedFiles(lists.aUnchanged);
  m_pReadonly->GetSelectedFiles(lists.aReadOnly);
  m_pWriteable->GetSelectedFiles(lists.aWritable);
  pPerform->bGetFiles = m_pMissing->m_bGetFiles;
  pPerform->pCheck = m_pCheck.get();
  pPerform->strChangeset = m_strChangeset;
  if (m_pFactory != nullptr)
    pPerform->pConnection = m_pFactory->GetConnection();
  // As for the analysis, the frame of the core's two phases is the GUI
  // thread's.
  if (pPerform->pConnection != nullptr)
    pPerform->pConnection->OnMultiProgressBegin(L"Correcting Consistency", 2);
  // No log window may pop up over the wizard while the actions run.
  if (wxLog::GetActiveTarget() != nullptr)
  {
    wxLog::Suspend();
    pPerform->bLogSuspended = true;
  }
  Enable(false);
  m_bActionsDone = false;
  RunTask(
    this,
    [pPerform] {
      TPerform& p = *pPerform;
      // Finish before any analysis has nothing to act on.
      if (p.pCheck == nullptr)
      {
        p.nResult = TCheck::ACTIONS_NONE;
        return;
      }
      const TConsistencyActionLists& a = p.lists;
      Guarded(p.outcome, [&] {
        p.nResult = p.pCheck->PerformActions(a.aNewFiles, a.aFileTypes, a.aNewFolders, a.aEdited, a.aMissingFiles,
                                             a.aMissingFolders, p.bGetFiles, a.aRenamedNew, a.aRenamedOld, a.aUnchanged,
                                             a.aReadOnly, a.aWritable, p.strChangeset);
      });
    },
    [this, pPerform] { OnPerformWorkerCompleted(*pPerform); });
  return false;
}

void CConsistencyWizard::OnPerformWorkerCompleted(const TPerform& perform)
{
  if (perform.pConnection != nullptr)
    perform.pConnection->OnMultiProgressEnd();
  Enable(true);
  if (perform.bLogSuspended)
    wxLog::Resume();
  if (perform.outcome.bCancelled)
    return;
  if (!perform.outcome.strFailure.empty())
  {
    ShowFailure(L"The consistency check failed: " + perform.outcome.strFailure);
    return;
  }
  if (perform.nResult != TCheck::ACTIONS_DONE && perform.nResult != TCheck::ACTIONS_NONE)
  {
    // The wizard stays on its last page, so that Finish can be tried again.
    const VCM::CString strError = perform.pCheck != nullptr ? perform.pCheck->GetActionsError() : VCM::CString();
    ShowFailure(L"Some corrections could not be made: " + strError);
    return;
  }
  m_bActionsDone = true;
  wxCommandEvent event(wxEVT_MENU, ID_WORKER_COMPLETED);
  GetEventHandler()->AddPendingEvent(event);
}

void CConsistencyWizard::OnWorkerCompleted(wxCommandEvent& /*event*/)
{
  EndModal(wxID_OK);
}

void CConsistencyWizard::ShowFailure(const VCM::CString& strMessage)
{
  wxGetApp().DisplayMessage(strMessage, MESSAGE_STYLE, this, VCM::CString(), VCM::CString());
}

} // namespace VWX
} // namespace KOLVEX
