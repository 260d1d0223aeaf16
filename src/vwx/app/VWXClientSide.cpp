/*
 * Passes the connection layer's requests on to the application object and to the frame, progress
 * window or perspective that should carry them out. The main frame is fetched from the application
 * again on every call and never kept, so a request made while there is no frame is dropped or gets
 * a neutral answer. Requests that name their own message frame go through a checked cast first,
 * and a handler of the wrong kind is ignored in the same way. Progress requests share the
 * application's single progress window, and a merge goes to a separate tool that may be absent.
 */
#include "VWXClientSide.h"

#include "VRMDetachedWorkspace.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodePtr.h"
#include "VWXFrame.h"
#include "VWXMergeTool.h"
#include "VWXMultiProgressDlg.h"
#include "VWXPerspective.h"
#include "VWXToolkitSettings.h"

#include <wx/choicdlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

// A program that links the client without the merge tool.
const wchar_t NO_MERGE_TOOL[] = L"This program has no merge tool: the file cannot be merged here.";

// A message frame is the main frame, or another window of the client's
// frame kind; anything else is told nothing.
CFrameBase* FrameBaseOf(wxEvtHandler* pFrame)
{
  // The cast gives null both for a null handler and for one of another kind, so callers need just
  // one test for the two cases.
  return dynamic_cast<CFrameBase*>(pFrame);
}

} // namespace

// ---- The transport -------------------------------------------------------------------

void CClientSide::AddConnection(VRM::CConnection* pConnection)
{
  m_tApp.AddConnection(pConnection);
}

void CClientSide::RemoveConnection(VRM::CConnection* pConnection)
{
  m_tApp.RemoveConnection(pConnection);
}

void CClientSide::HandleConnectionEvent(const VRM::CConnectionEvent& event)
{
  m_tApp.HandleConnectionEvent(event);
}

void CClientSide::YieldForProcessEvents()
{
  m_tApp.YieldForProcessEvents();
}

// ---- The main frame ---------------------------------------------------------------------

wxEvtHandler* CClientSide::GetMainFrame()
{
  return m_tApp.GetFrame();
}

void CClientSide::SetStatusText(const VCM::CString& strText)
{
  // Without a frame the text is lost: it is not stored for a frame that appears later.
  if (CFrame* pFrame = m_tApp.GetFrame())
    pFrame->SetKOLVEXStatusText(strText);
}

void CClientSide::NtfConnectionStatus()
{
  if (CFrame* pFrame = m_tApp.GetFrame())
    pFrame->NtfConnectionStatus();
}

void CClientSide::OnNotification(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nBits,
                                 unsigned int nSecondKey)
{
  if (CFrame* pFrame = m_tApp.GetFrame())
    pFrame->OnNotification(pProxy, nFirstKey, nBits, nSecondKey);
}

void CClientSide::QueueConnectionNodeRedraw(const VRM::CServerInfo& info)
{
  CFrame* pFrame = m_tApp.GetFrame();
  if (pFrame == nullptr)
    return;
  // Only a node the tree already has: a proxy's notice makes no node.
  CConnectionNode* pNode = nullptr;
  // The lookup goes by connection ID, and both its result and the pointer are tested, so an entry
  // that holds null is skipped like a missing one.
  if (m_tApp.GetServerNodeFactory().GetConnectionNodes().GetAt(info.GetConnectionID(), pNode) && pNode != nullptr)
    pFrame->QueueNodeRedraw(CNodePtr(pNode));
}

void CClientSide::PostToMainFrame(const wxEvent& event)
{
  // AddPendingEvent queues a clone and returns at once, so the caller's event may be a local
  // variable; the handler runs later, from the event loop.
  if (CFrame* pFrame = m_tApp.GetFrame())
    pFrame->GetEventHandler()->AddPendingEvent(event);
}

bool CClientSide::IsMainFrameModal()
{
  CFrame* pFrame = m_tApp.GetFrame();
  // Having no frame counts as not modal.
  return pFrame != nullptr && pFrame->GetModalState();
}

// ---- A proxy's message frame --------------------------------------------------------------

void CClientSide::DisplayErrorMsg(wxEvtHandler* pFrame, const VCM::CString& strText, bool bShowBox)
{
  if (CFrameBase* pBase = FrameBaseOf(pFrame))
    pBase->DisplayErrorMsg(strText, bShowBox);
}

void CClientSide::DisplayWarningMsg(wxEvtHandler* pFrame, const VCM::CString& strText)
{
  if (CFrameBase* pBase = FrameBaseOf(pFrame))
    pBase->DisplayWarningMsg(strText);
}

void CClientSide::DisplayNtfMsg(wxEvtHandler* pFrame, const VCM::CString& strText)
{
  if (CFrameBase* pBase = FrameBaseOf(pFrame))
    pBase->DisplayNtfMsg(strText);
}

void CClientSide::DisplayInfoMsg(wxEvtHandler* pFrame, const VCM::CString& strText)
{
  if (CFrameBase* pBase = FrameBaseOf(pFrame))
    pBase->DisplayInfoMsg(strText);
}

void CClientSide::RefreshFrame(wxEvtHandler* pFrame)
{
  // The cast is to wxWindow, not CFrameBase, so a plain window or dialog is refreshed too. The
  // arguments ask for the background to be erased and, with a null rectangle, for the whole window
  // to be repainted.
  if (wxWindow* pWindow = dynamic_cast<wxWindow*>(pFrame))
    pWindow->Refresh(true, nullptr);
}

VCM::CString CClientSide::GetTempFilePath(wxEvtHandler* pFrame, const VCM::CString& strName)
{
  CFrameBase* pBase = FrameBaseOf(pFrame);
  return pBase != nullptr ? pBase->GetTempFilePath(strName) : VCM::CString();
}

int CClientSide::GetToolbarStatus(wxEvtHandler* pFrame)
{
  CFrameBase* pBase = FrameBaseOf(pFrame);
  return pBase != nullptr ? static_cast<int>(pBase->GetToolbarStatus()) : 0;
}

// ---- Message boxes ---------------------------------------------------------------------------

int CClientSide::DisplayMessage(const VCM::CString& strMessage, long nStyle, wxWindow* pParent,
                                const VCM::CString& strCaption, const VCM::CString& strName)
{
  return m_tApp.DisplayMessage(strMessage, nStyle, pParent, strCaption, strName);
}

// The toolkit's choice dialog, readied for its first show as the client's
// own windows are.
int CClientSide::ChooseFromList(wxWindow* pParent, const VCM::CString& strCaption, const VCM::CString& strPrompt,
                                const std::vector<VCM::CString>& aEntries)
{
  // Names are added in the order of aEntries, so the dialog's selection is also an index into that
  // vector: choosing the third entry returns 2.
  wxArrayString aNames;
  for (const VCM::CString& strEntry : aEntries)
    aNames.Add(strEntry);
  wxSingleChoiceDialog tDialog(pParent, strPrompt, strCaption, aNames, nullptr,
                               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxOK | wxCANCEL | wxCENTRE);
  // An empty list has no item 0 to select. Otherwise the first entry is preselected, and pressing
  // OK straight away returns 0.
  if (!aEntries.empty())
    tDialog.SetSelection(0);
  // This has to come before ShowModal, which does not return until the dialog is closed.
  CToolkitSettings::PrepareFirstShow(&tDialog);
  if (tDialog.ShowModal() != wxID_OK)
    return -1;
  return tDialog.GetSelection();
}

// ---- The wait count and the progress dialog ------------------------------------------------

CMultiProgressDlg& CClientSide::Progress()
{
  // The pointer is dereferenced untested, so every caller relies on the application supplying a
  // window here. Code that must cope with having none uses GetProgressWindowRaw instead.
  return *m_tApp.GetProgressWindow();
}

void CClientSide::IncrementWaitCount()
{
  m_tApp.IncrementWaitCount();
}

void CClientSide::DecrementWaitCount()
{
  m_tApp.DecrementWaitCount();
}

void CClientSide::SetProgressMax(int nSteps)
{
  Progress().SetMaxProgress(nSteps);
}

void CClientSide::SetProgressMessage(const wchar_t* pszMessage)
{
  Progress().SetMessage(pszMessage);
}

void CClientSide::NextProgress(const wchar_t* pszText, int nRange, bool bAllowCancel)
{
  Progress().NextProgress(pszText, nRange, bAllowCancel);
}

void CClientSide::UpdateProgress(int nPosition, const wchar_t* pszText)
{
  Progress().Update(nPosition, pszText);
}

void CClientSide::EndProgress()
{
  Progress().EndProgress();
}

bool CClientSide::IsProgressNearlyComplete()
{
  return Progress().IsNearlyComplete();
}

bool CClientSide::IsProgressShown()
{
  return Progress().IsShown();
}

void CClientSide::ShowProgress()
{
  CMultiProgressDlg& tDlg = Progress();
  // Centring follows the attempt to show and runs whether or not the dialog became visible.
  tDlg.ShowIfApplicable();
  tDlg.Centre(wxBOTH);
}

void CClientSide::HideProgress()
{
  Progress().HideIfApplicable();
}

void CClientSide::RefocusAfterProgress()
{
  // The progress dialog's parent is the default target. An open modal dialog takes precedence,
  // because it holds the user's input while it is up. The null test below covers both sources.
  wxWindow* pWindow = Progress().GetParent();
  CFrame* pFrame = m_tApp.GetFrame();
  if (pFrame != nullptr && pFrame->HaveModalDialogs())
    pWindow = pFrame->GetTopModalDlg();
  if (pWindow != nullptr)
  {
    // Enabling comes first, since a disabled window cannot take the keyboard focus.
    pWindow->Enable(true);
    pWindow->SetFocus();
  }
}

void CClientSide::SetProgressAllowCancel(bool bAllow)
{
  Progress().SetAllowCancel(bAllow);
}

void CClientSide::SetProgressDoCancel(bool bDoCancel)
{
  Progress().SetDoCancel(bDoCancel);
}

bool CClientSide::GetProgressDoCancel(bool bMakeWindow)
{
  // With bMakeWindow false the raw pointer is used, and a missing window reads as no cancel
  // requested.
  CMultiProgressDlg* pDlg = bMakeWindow ? m_tApp.GetProgressWindow() : m_tApp.GetProgressWindowRaw();
  return pDlg != nullptr && pDlg->GetDoCancel();
}

bool CClientSide::IsProgressCancelPending()
{
  // Polling for a cancel uses the raw pointer, so null is an ordinary case here and means nothing
  // is pending.
  CMultiProgressDlg* pDlg = m_tApp.GetProgressWindowRaw();
  return pDlg != nullptr && pDlg->IsPendingCancel();
}

// ---- The client's own windows -----------------------------------------------------------------

void CClientSide::DisplayDiffWindow(CPerspectivePtr perspective, VRM::IConnectionProxyBase* pProxy,
                                    VFH::CReadStream* pStream1, const VCM::CString& strName1,
                                    VFH::CReadStream* pStream2, const VCM::CString& strName2,
                                    const VDB::TMIMERecord& type1, const VDB::TMIMERecord& type2,
                                    const CDiffHeaders& headers)
{
  // The perspective is used without a test, so the caller must pass one that is set; the same
  // holds for OpenEditor.
  perspective->DisplayDiffWindow(pProxy, pStream1, strName1, pStream2, strName2, type1, type2, headers);
}

void CClientSide::OpenEditor(CPerspectivePtr perspective, VRM::IConnectionProxyBase* pProxy,
                             const VCM::CString& strTitle, const VCM::CString& strPath,
                             const VDB::TMIMERecord& fileType, bool bEditable, EImageId nImage,
                             VRW::TObjectRef<VRW::CWorkspace> workspace, const VCM::CFilePath& workspacePath,
                             CMappingNodeFactory* pFactory)
{
  perspective->OpenEditor(pProxy, strTitle, strPath, fileType, bEditable, nImage, workspace, workspacePath, pFactory);
}

bool CClientSide::RunMergeDialog(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1,
                                 VFH::CReadStream* pFile2, const VCM::CString& strResultPath,
                                 const VDB::TMIMERecord& fileType, const VCM::CString& strTitle,
                                 const VCM::CString& strFile1Header, const VCM::CString& strFile2Header,
                                 bool bToolbarFlag, VRW::CWorkspacePtr& workspace)
{
  IMergeTool* pTool = MergeTool();
  if (pTool == nullptr)
  {
    // The message goes to the main frame. If there is none, DisplayErrorMsg shows nothing and the
    // false result is the caller's only sign.
    DisplayErrorMsg(m_tApp.GetFrame(), VCM::CString(NO_MERGE_TOOL), true);
    return false;
  }
  // A named local, so it lasts until RunMergeDialog has returned; an unnamed temporary would be
  // destroyed before the dialog opened. It is made after the tool test, so the caller's workspace
  // is not touched when there is no tool.
  VRM::CDetachedWorkspace detached(workspace);
  return pTool->RunMergeDialog(pParent, pBase, pFile1, pFile2, strResultPath, fileType, strTitle, strFile1Header,
                               strFile2Header, bToolbarFlag);
}

} // namespace VWX
} // namespace KOLVEX
