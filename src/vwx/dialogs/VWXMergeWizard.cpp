/*
 * Leads the user through the choice of streams and changesets and then carries out the merge,
 * between two streams or into a workspace; a mapping factory selects the second kind. Run makes
 * only the pages that are needed and chains them. OnFinished reads their answers: a stream merge
 * hands the ticked changesets to the repository factory, while a workspace merge updates the
 * workspace, runs a merge state and starts the integration of the pending changeset. The stream
 * getters prefer a page's selection to the value given at construction.
 */
#include "VWXMergeWizard.h"

#include "KVXBaseException.h"
#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VRMIConnectionProxyBase.h"
#include "VROChange.h"
#include "VROMergeState.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWChangeEnum.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMergeProgressGuard.h"
#include "VWXMergeWizChangesPage.h"
#include "VWXMergeWizDstStreamPage.h"
#include "VWXMergeWizStreamPage.h"
#include "VWXMergeWizTypePage.h"
#include "VWXReposNodeFactory.h"

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 5;
const int HELP_SECTION_STREAMS = 6;
const int HELP_SECTION_WORKSPACE = 7;
const EImageId WIZARD_ICON = static_cast<EImageId>(28);
const int PROGRESS_STEPS = 7;

const wchar_t STREAM_MERGE_FAILED[] =
  L"Failed to merge at least one changeset. You will need to merge each changeset individually.";

VCM::CString StreamMergeHelp()
{
  return CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::ADMIN_GUIDE, HELP_CHAPTER, HELP_SECTION_STREAMS,
                                              VCM::CString());
}

VCM::CString WorkspaceMergeHelp()
{
  return CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::ADMIN_GUIDE, HELP_CHAPTER, HELP_SECTION_WORKSPACE,
                                              VCM::CString());
}

VRO::TStreamData StreamData(unsigned int nStreamID)
{
  VRO::TStreamData item;
  item.nStreamId = nStreamID;
  return item;
}

} // namespace

const wchar_t CMergeWizard::PSZ_MULTI_MERGE_MSG[] =
  L"You have opted to merge more than one changeset.\n\nIt is advised to merge changesets individually, as merging "
  L"multiple changesets at the same time can result with complicated conflicts.\n\nClick Cancel to abort the merge.";
const wchar_t CMergeWizard::PSZ_MULTI_MERGE_NAME[] = L"MsgMultiMergeWarning";

// A stream ID of 0 stands for not yet known: Run then adds the page that asks for it.
CMergeWizard::CMergeWizard(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nDstStreamID,
                           unsigned int nSrcStreamID)
  : CWizard(pParent, VCM::CString(L"Merge Wizard"), StreamMergeHelp().wc_str(),
            VCM::CString(L"WizMerge"), WIZARD_ICON, CDlgConfig::eSizeMedium),
    m_pMappingFactory(nullptr), m_pReposFactory(pFactory), m_tStreamData(StreamData(nDstStreamID)),
    m_nSrcStreamID(nSrcStreamID), m_pDstStreamPage(nullptr), m_pSrcStreamPage(nullptr), m_pTypePage(nullptr),
    m_pChangesPage(nullptr)
{
}

// The factory must not be null, since the initialisers dereference it. Without a usable workspace
// the destination is 0 and Run adds the destination page. The source starts at 0, so it is asked
// for in every workspace merge.
CMergeWizard::CMergeWizard(wxWindow* pParent, CMappingNodeFactory* pFactory)
  : CWizard(pParent, VCM::CString(L"Merge Wizard"), WorkspaceMergeHelp().wc_str(),
            VCM::CString(L"WizMerge"), WIZARD_ICON, CDlgConfig::eSizeMedium),
    m_pMappingFactory(pFactory), m_pReposFactory(pFactory->GetReposFactory()),
    m_tStreamData(StreamData(pFactory->GetWorkspace().IsOk() ? pFactory->GetWorkspace()->GetStreamID() : 0)),
    m_nSrcStreamID(0), m_pDstStreamPage(nullptr), m_pSrcStreamPage(nullptr), m_pTypePage(nullptr),
    m_pChangesPage(nullptr)
{
}

CMergeWizard::CMergeWizard(wxWindow* pParent, CReposNodeFactory* pFactory, const VRO::TStreamData& item,
                           unsigned int nSrcStreamID)
  : CWizard(pParent, VCM::CString(L"Merge Wizard"), StreamMergeHelp().wc_str(),
            VCM::CString(L"WizMerge"), WIZARD_ICON, CDlgConfig::eSizeMedium),
    m_pMappingFactory(nullptr), m_pReposFactory(pFactory), m_tStreamData(item), m_nSrcStreamID(nSrcStreamID),
    m_pDstStreamPage(nullptr), m_pSrcStreamPage(nullptr), m_pTypePage(nullptr), m_pChangesPage(nullptr)
{
}

// The pages are the dialog's children and go with it.
CMergeWizard::~CMergeWizard() {}

// Chains the pages in the order destination, source, type, changesets, leaving out what is known.
// A workspace on stream 7 gets source, type and changesets; a stream merge from 12 to 7 gets the
// changesets page alone. Each page is made only while its pointer is null, so a second Run would
// reuse the pages.
bool CMergeWizard::Run()
{
  if (m_tStreamData.nStreamId == 0 && m_pDstStreamPage == nullptr)
    m_pDstStreamPage = new CMergeWizDstStreamPage(this);
  if (m_nSrcStreamID == 0 && m_pSrcStreamPage == nullptr)
  {
    m_pSrcStreamPage = new CMergeWizStreamPage(this);
    if (m_pDstStreamPage != nullptr)
      CWizardPage::Chain(m_pDstStreamPage, m_pSrcStreamPage);
  }
  if (m_pTypePage == nullptr && m_pMappingFactory != nullptr)
  {
    m_pTypePage = new CMergeWizTypePage(this);
    if (CWizardPage* pBefore = m_pSrcStreamPage != nullptr ? static_cast<CWizardPage*>(m_pSrcStreamPage)
                                                           : m_pDstStreamPage)
      CWizardPage::Chain(pBefore, m_pTypePage);
  }
  if (m_pChangesPage == nullptr)
  {
    m_pChangesPage = new CMergeWizChangesPage(this);
    // The changesets page follows the nearest existing page, looked for from the back: type, then
    // source, then destination.
    CWizardPage* pBefore = m_pTypePage;
    if (pBefore == nullptr)
      pBefore = m_pSrcStreamPage;
    if (pBefore == nullptr)
      pBefore = m_pDstStreamPage;
    if (pBefore != nullptr)
      CWizardPage::Chain(pBefore, m_pChangesPage);
  }
  CWizardPage* const aPages[] = {m_pDstStreamPage, m_pSrcStreamPage, m_pTypePage, m_pChangesPage};
  // The wizard fits its first page: every page asks for the room of the
  // largest, so that none is squeezed below what its controls need.
  wxSize tLargest;
  for (CWizardPage* pPage : aPages)
    if (pPage != nullptr)
      tLargest.IncTo(pPage->GetBestSize());
  for (CWizardPage* pPage : aPages)
    if (pPage != nullptr)
      pPage->SetMinSize(tLargest);
  // The first existing page in chain order opens the wizard. The changesets page exists by now, so
  // one is found even when both streams were given.
  for (CWizardPage* pPage : aPages)
    if (pPage != nullptr)
      return CWizard::Run(pPage);
  return false;
}

bool CMergeWizard::ConfirmMultipleMerge()
{
  // Only a Cancel result stops the merge; any other result counts as consent.
  return wxGetApp().DisplayMessage(PSZ_MULTI_MERGE_MSG, wxOK | wxCANCEL | wxICON_EXCLAMATION, nullptr,
                                   VCM::CString(L"Confirm Multiple Merge"), PSZ_MULTI_MERGE_NAME) != wxID_CANCEL;
}

// A core exception stops the merge where it happened: the user reads its
// text and the wizard stays, so that Finish can be tried again.
bool CMergeWizard::OnFinished()
{
  try
  {
    if (m_pMappingFactory == nullptr)
      return DoStreamMerge();
    // The changesets page asks this question for ticked changesets in its OnExit. A merge of all
    // changes ends on the type page and never gets there, so it is asked here.
    if (GetMergeType() == MERGE_ALL && !ConfirmMultipleMerge())
      return false;
    return DoWorkspaceMerge();
  }
  catch (const EBaseException& e)
  {
    wxGetApp().DisplayMessage(e.GetErrorMessage(), wxOK | wxICON_ERROR, nullptr, VCM::CString(), VCM::CString());
    return false;
  }
}

// The merge's own question and work follow; a merge that did not start
// says so and keeps the wizard.
bool CMergeWizard::DoStreamMerge()
{
  VCM::CArray<VRO::TChange> aChanges;
  // The changesets arrive in the order of the page's node and are turned round in place: A, B, C
  // becomes C, B, A. With fewer than two the loop does nothing.
  m_pChangesPage->CollectSelectedChanges(aChanges);
  // The merge takes them newest first, the page lists them oldest last.
  for (int i = 0, j = aChanges.GetCount() - 1; i < j; ++i, --j)
    std::swap(aChanges[i], aChanges[j]);
  // A null repository factory ends in the same message as a merge that reports failure.
  if (m_pReposFactory != nullptr &&
      m_pReposFactory->MergeChangesets(GetSrcStreamID(), GetDstStreamID(), aChanges, false, false, false))
    return true;
  wxGetApp().DisplayMessage(STREAM_MERGE_FAILED, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
  return false;
}

// The refresh comes before the integration's worker starts: while the
// wizard is up the refresh runs at once, and its requests would share the
// workspace's connection with the worker's. The integration's completion
// refreshes the workspace again.
bool CMergeWizard::DoWorkspaceMerge()
{
  // The result is kept while the workspace is refreshed, because a merge that returns false may
  // still have changed the workspace: UpdateToLatest runs before the merge begins. Only a finished
  // merge is integrated.
  const bool bMerged = MergeIntoWorkspace();
  m_pMappingFactory->Refresh(true);
  m_pMappingFactory->ResetSynchronisedChangesetRef();
  if (bMerged)
    IntegrateMergeChangeset();
  return bMerged;
}

// Each answer ORs in its own option, so they combine: merging again with baseless merges enabled
// gives MERGE_OPTION_REMERGE | MERGE_OPTION_BASELESS. Without a type page the result is 0, because
// GetMergeType then returns MERGE_SELECTED.
unsigned int CMergeWizard::MergeOptions() const
{
  unsigned int nOptions = 0;
  if (GetMergeType() == MERGE_REMERGE)
    nOptions |= VRO::CMergeState::MERGE_OPTION_REMERGE;
  if (m_pTypePage != nullptr && m_pTypePage->EnableBaselessMerges())
    nOptions |= VRO::CMergeState::MERGE_OPTION_BASELESS;
  if (m_pTypePage != nullptr && m_pTypePage->Accept4WayMergeConflicts())
    nOptions |= VRO::CMergeState::MERGE_OPTION_ACCEPT_4WAY_CONFLICTS;
  if (m_pTypePage != nullptr && m_pTypePage->Allow4WayMerge())
    nOptions |= VRO::CMergeState::MERGE_OPTION_ALLOW_4WAY;
  return nOptions;
}

// Brings the workspace up to date, then fills a merge state step by step: source stream, kind of
// changes, ticked changesets, path pair with description, options, and Start last. Returning false
// from here keeps the wizard open.
bool CMergeWizard::MergeIntoWorkspace()
{
  VRO::CReposViewProxy* pProxy = m_pReposFactory != nullptr ? m_pReposFactory->GetReposView() : nullptr;
  // A null proxy gives an empty reference, which the check below turns away; that is why pProxy
  // can be used for the progress further down.
  VRW::TObjectInvokeRef<VRO::CReposView> online =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  VRW::CWorkspacePtr workspace(m_pMappingFactory->GetWorkspace());
  if (!online.IsOk() || !workspace.IsOk())
    return false;
  VRO::COptionsConfig options;
  // The client's auto-merge option governs the update before the merge only; the merge itself
  // takes its options from MergeOptions.
  const int nIntegType = options.GetAutoMerge() ? 2 : 1;
  const VCM::CString strText(
    wxString::Format(L"Merging files/folders from '%s'", static_cast<const wxString&>(GetStreamPath())));
  const CMergeProgressGuard progress(pProxy->GetProxy(), strText, PROGRESS_STEPS);
  // A file changed on disk that the update could not bring up to date
  // would meet the merge's changes: the merge waits for the user.
  VCM::CArray<VCM::CString> aConflicts;
  // The update can fail, or succeed and still list conflicts; a single entry is enough to stop. No
  // merge has begun yet, so there is nothing to clean up.
  if (!online->UpdateToLatest(workspace, nIntegType, aConflicts, true) || aConflicts.GetCount() != 0)
    return false;
  VRW::TObjectInvokeRef<VRO::CMergeState> merge = online->BeginMerge(workspace);
  if (!merge.IsOk())
    return false;
  const bool bKeep = m_pTypePage != nullptr && m_pTypePage->KeepChangesetDescriptions();
  VCM::CString strDescription;
  const unsigned int nSource = GetSrcStreamID();
  merge->SetSourceStream(nSource);
  const int nType = GetMergeType();
  if (nType == MERGE_ALL)
  {
    // For all changes the merge state supplies the description itself; for ticked changesets the
    // text is put together in the loop below.
    merge->ProcessAllChanges();
    if (bKeep)
      merge->GetMergeDescription(strDescription, nSource);
  }
  else if (nType == MERGE_SELECTED || nType == MERGE_REMERGE)
  {
    // MERGE_REMERGE takes the same path as MERGE_SELECTED; the difference reaches the merge state
    // through MergeOptions.
    merge->ProcessSelectedChanges();
    VRO::TChange change;
    for (bool bMore = m_pChangesPage->GetFirstSelectedChange(change); bMore;
         bMore = m_pChangesPage->GetNextSelectedChange(change))
    {
      // The ID is added before the description is looked at, so the changeset takes part in the
      // merge whether or not descriptions are kept.
      merge->AddSelectedChange(change.pszID);
      if (!bKeep)
        continue;
      // Descriptions are parted by a blank line: "A" gives "A\n", and a following "B" makes it
      // "A\n\nB\n". The first one gets no leading line break because the text is still empty.
      if (!strDescription.empty())
        strDescription += L"\n";
      strDescription += change.pszDescription;
      strDescription += L"\n";
    }
  }
  // The description travels with this pair, so it must be complete by now. It is empty when the
  // user chose not to keep the changesets' descriptions.
  merge->AddSrcDestPair(VCM::CFilePath(), VCM::CFilePath(), strDescription);
  merge->SetOptions(MergeOptions());
  // Start is followed by Cleanup when it fails and by Finalise when it succeeds, never by both.
  if (!merge->Start())
  {
    merge->Cleanup();
    return false;
  }
  merge->Finalise();
  return true;
}

// The merge left its changes as a pending changeset marked as a merge's:
// its integration brings them into the files, on the workspace's worker.
void CMergeWizard::IntegrateMergeChangeset()
{
  VRW::CWorkspacePtr workspace(m_pMappingFactory->GetWorkspace());
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending =
    workspace.IsOk() ? workspace->GetPendingChanges() : VRW::TObjectInvokeRef<VRW::CChangeEnum>();
  // Only the first pending changeset is examined; without one there is nothing to integrate.
  if (!pending.IsOk() || !pending->GetFirst())
    return;
  // Starts as false, so that integration begins only when the property is read as true.
  bool bMerge = false;
  pending->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_NEEDS_INTEGRATION, bMerge);
  if (bMerge)
    m_pMappingFactory->IntegratePendingChanges(CPerspectivePtr(), pending->GetChange().nID, false);
}

// Not const, because it stores the page's current selection in the member. The page exists only
// when no source was given, so a preset is never overwritten.
unsigned int CMergeWizard::GetSrcStreamID()
{
  if (m_pSrcStreamPage != nullptr)
    m_nSrcStreamID = m_pSrcStreamPage->GetStreamID();
  return m_nSrcStreamID;
}

// Replaces only the stream ID and keeps the other fields of m_tStreamData. With a destination page
// but no selection the result is 0.
unsigned int CMergeWizard::GetDstStreamID()
{
  if (m_pDstStreamPage != nullptr)
    m_tStreamData.nStreamId = m_pDstStreamPage->GetStreamID();
  return m_tStreamData.nStreamId;
}

// A merge between streams has no type page and so counts as MERGE_SELECTED; this also keeps the
// changesets page from listing for a repeated merge.
int CMergeWizard::GetMergeType() const
{
  return m_pTypePage != nullptr ? m_pTypePage->GetMergeType() : MERGE_SELECTED;
}

// Empty when the source was given at construction. The progress text of a workspace merge uses it,
// and there the source page exists because that constructor leaves the source at 0.
VCM::CString CMergeWizard::GetStreamPath() const
{
  return m_pSrcStreamPage != nullptr ? m_pSrcStreamPage->GetStreamPath() : VCM::CString();
}

} // namespace VWX
} // namespace KOLVEX
