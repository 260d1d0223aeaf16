// The synchronisation of a stream with a source the user picks: one
// changeset that makes the target folder hold exactly what the source
// holds, at its latest state or at a chosen changeset.

#include "VWXReposNodeFactory.h"

#include "VCMArray.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VROSubmitState.h"
#include "VRWWorkspacePtr.h"
#include "VWCStreamSelector.h"
#include "VWCStreamSelectorMainPg.h"
#include "VWXApplication.h"
#include "VWXMainFrame.h"
#include "VWXStreamNode.h"

#include <wx/msgdlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

void LogError(const wchar_t* pszText)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayErrorMsg(wxString(L"Failed to copy streams. ") + pszText, false);
}

// What the selector chose.
struct TSource
{
  unsigned int nStreamID = 0;
  unsigned int nChangesetID = 0;
  VCM::CFilePath path;
  bool bLatest = true;
  VCM::CString strDisplayName;
};

VCM::CString Description(const VCM::CString& strSourcePath, const TSource& source)
{
  VCM::CString strText;
  if (source.path.IsEmpty())
    strText.DoFormatUnicode(L"Synchronised with '%s'", strSourcePath.wc_str());
  else
    strText.DoFormatUnicode(L"Synchronised with '%s%s'", strSourcePath.wc_str(),
                            source.path.GeneratePath(L'/', true).wc_str());
  if (source.bLatest)
    return strText;
  VCM::CString strWithChange;
  strWithChange.DoFormatUnicode(L"%s (%s)", strText.wc_str(), source.strDisplayName.wc_str());
  return strWithChange;
}

void ReportClobber(uint8_t nResult)
{
  switch (nResult)
  {
  case VRO::CSubmitState::CLOBBER_NO_PERMISSION:
    LogError(L"You do not have permission to submit to the version.");
    break;
  case VRO::CSubmitState::CLOBBER_IDENTICAL: LogError(L"The 2 streams are identical."); break;
  default: LogError(L"Please check the event log for more details."); break;
  }
}

} // namespace

void CReposNodeFactory::SynchroniseStream(CPerspectivePtr perspective, unsigned int nTargetStreamID,
                                          const VCM::CFilePath& targetPath)
{
  wxWindow* pParent = perspective.GetContainingWnd();
  VCM::CFilePath streamPath;
  VCM::CFilePath folderPath;
  VCM::CString strChangeID;
  VWC::CStreamSelector tSelector(pParent, this, streamPath, folderPath, strChangeID, true);
  if (tSelector.RunPropertySheet() != wxID_OK)
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view;
  if (m_tReposView.IsOk())
    view = m_tReposView->GetReposViewOnline();
  if (!view.IsOk())
  {
    LogError(L"Failed to go online.");
    return;
  }
  TSource source;
  unsigned int nFolderID = 0;
  VCM::CString strChangeset;
  VRO::TChange change;
  if (!tSelector.GetSelectedStreamInfo(source.nStreamID, nFolderID, source.path, source.bLatest, strChangeset) ||
      (!source.bLatest && !VWC::CStreamSelectorMainPg::FindChangeset(this, source.nStreamID, strChangeset, change)))
  {
    LogError(L"The selected stream information is incorrect.");
    return;
  }
  if (!source.bLatest)
  {
    source.nChangesetID = change.nID;
    source.strDisplayName = VWC::CStreamSelectorMainPg::DisplayName(change);
  }
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit = view->BeginSubmit(VRW::CWorkspacePtr(), VCM::CString());
  if (!submit.IsOk())
  {
    LogError(L"Please to initialise submit state.");
    return;
  }
  // The server's submit object goes with this call, whatever its outcome.
  struct TRelease
  {
    VRO::CSubmitState& tState;
    ~TRelease() { tState.Release(); }
  } tRelease{*submit.GetObject()};
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  if (pStreams == nullptr)
  {
    LogError(L"The selected stream is not valid.");
    return;
  }
  const VCM::CString strSourcePath = pStreams->GetPathFromID(source.nStreamID, false);
  VCM::CString strQuestion;
  strQuestion.DoFormatUnicode(L"Are you sure you want to synchronise this stream with '%s'?  This will change all the "
                              L"files in this stream so they are identical. Merge tracking into this stream will no "
                              L"longer be predictable.",
                              strSourcePath.wc_str());
  CApplication* pApp = CApplication::GetInstance();
  if (pApp == nullptr || pApp->DisplayMessage(strQuestion, wxYES | wxNO | wxICON_QUESTION, pParent,
                                              VCM::CString(L"Synchronise Stream"),
                                              VCM::CString(L"MsgStreamSyncConfirmation")) != wxID_YES)
    return;
  unsigned int nNewChangeset = 0;
  const uint8_t nResult = submit->ClobberStreamFolder(
    nNewChangeset, Description(strSourcePath, source), source.nStreamID, source.nChangesetID, source.path,
    nTargetStreamID, targetPath, true, source.bLatest ? VCM::CString() : source.strDisplayName,
    VCM::CArray<unsigned int>());
  if (nResult != VRO::CSubmitState::CLOBBER_OK)
  {
    ReportClobber(nResult);
    return;
  }
  CNodePtr target(static_cast<CNode*>(static_cast<CStreamNode*>(GetStreamNode(nTargetStreamID))));
  if (target)
    target->Refresh(-1, true, true);
}

} // namespace VWX
} // namespace KOLVEX
