#include "VWXStreamNode.h"

#include "VROComponentEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXMainFrame.h"
#include "VWXMsgBox.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"

#include <wx/busyinfo.h>

#include <set>

namespace KOLVEX {
namespace VWX {

namespace {

const unsigned int CMD_DELETE = 20166;
const uint8_t STATUS_DENIED = 4;

VRW::TObjectInvokeRef<VRO::CReposView> OnlineView(CReposNodeFactory* pFactory)
{
  VRO::CReposViewProxy* pProxy = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  return pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
}

void ErrorRow(const wxString& strText)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayErrorMsg(strText, false);
}

// The streams below the folder at every level, as the enumeration holds
// them; each folder once, so that folders held in a circle end the count.
int CountStreams(VRO::CStreamEnum& streams, uint32_t nFolderID, std::set<uint32_t>& seen)
{
  int nCount = 0;
  std::vector<uint32_t> aFolders;
  VRO::TStream stream;
  unsigned int nAt = 0;
  for (bool bMore = streams.GetFirst(nAt, nFolderID, stream); bMore; bMore = streams.GetNext(nAt, nFolderID, stream))
  {
    if (stream.nID == nFolderID || !seen.insert(stream.nID).second)
      continue;
    if (stream.bFolder)
      aFolders.push_back(stream.nID);
    else
      ++nCount;
  }
  for (uint32_t nID : aFolders)
    nCount += CountStreams(streams, nID, seen);
  return nCount;
}

bool HoldsLinks(VRO::CReposView& view, uint32_t nStreamID)
{
  VRW::TObjectInvokeRef<VRO::CComponentEnum> components = view.GetComponentEnum(nStreamID);
  VRO::TComponent component;
  return components.IsOk() && components->GetFirst(component);
}

// Deleting a stream removes the shared-folder links it holds, so they go
// only after one question; several streams are asked about in one box that
// names those holding links. True when none hold links or the user agreed
// (or had the answer remembered).
bool LinksMayGo(VRO::CReposView& view, const VCM::CArray<VRO::TStream>& aStreams)
{
  wxString strNames;
  for (int i = 0; i < aStreams.GetCount(); ++i)
    if (HoldsLinks(view, aStreams[i].nID))
      strNames += L"\n" + static_cast<const wxString&>(aStreams[i].strName);
  if (strNames.empty())
    return true;
  wxString strText = L"This stream contains shared folder links.\nThey will be removed if the stream is deleted.";
  if (aStreams.GetCount() > 1)
    strText += L"\n\nStreams with shared folder links:" + strNames;
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr &&
         pApp->DisplayMessage(VCM::CString(strText), wxOK | wxCANCEL | wxICON_EXCLAMATION, nullptr,
                              L"Delete Stream with Shared Folder Links", L"MsgDeleteStreamWithComponents") == wxID_OK;
}

} // namespace

void CStreamNode::ReportDeleteFailure(const wchar_t* pszWhat, const VCM::CString& strName, uint8_t nStatus)
{
  const wxString strFormat = nStatus == STATUS_DENIED
                               ? wxString(L"Failed to delete %s '%s'. You do not have the necessary permissions.")
                               : wxString(L"Failed to delete %s '%s'. Check the event log for further details.");
  ErrorRow(wxString::Format(strFormat, pszWhat, static_cast<const wxString&>(strName)));
}

// The count comes from the server's list as it is now, not from children
// listed earlier: streams added since then would go unasked. So the
// question is asked even of a folder that looks empty.
void CStreamNode::DeleteFolder()
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(m_pReposFactory);
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return;
  const VRO::TStream folder = m_pStreamFactory->GetStream();
  pStreams->Reset();
  std::set<uint32_t> seen = {folder.nID};
  const int nCount = CountStreams(*pStreams, folder.nID, seen);
  Refresh(0, true, false);
  CApplication* pApp = CApplication::GetInstance();
  CMessageBox box(pApp != nullptr ? pApp->GetVisibleFrame() : nullptr, L"Delete Stream Folder",
                  VCM::CString(wxString::Format(L"Deleting this stream folder will delete %d child streams. Deleting "
                                                L"a stream will permanently delete any data associated with this "
                                                L"stream.",
                                                nCount)),
                  wxOK | wxCANCEL | wxICON_EXCLAMATION, VCM::CString(), L"Delete the stream folder");
  if (box.ShowModal() != wxID_OK)
    return;
  const uint8_t nStatus = pStreams->DeleteStreamFolder(folder.nID);
  if (nStatus != 0)
  {
    ReportDeleteFailure(L"stream folder", folder.strName, nStatus);
    return;
  }
  pStreams->Reset();
  RefreshParents(0, true, true);
}

void CStreamNode::DoStreamDelete()
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(m_pReposFactory);
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return;
  const VRO::TStream stream = m_pStreamFactory->GetStream();
  VCM::CArray<VRO::TStream> aOne;
  aOne.Add(stream);
  if (!LinksMayGo(*view.GetObject(), aOne))
    return;
  uint8_t nStatus = 0;
  {
    wxBusyInfo busy(L"Deleting Stream...");
    nStatus = pStreams->DeleteStream(stream.nID);
  }
  if (nStatus != 0)
  {
    ReportDeleteFailure(L"stream", stream.strName, nStatus);
    return;
  }
  // The list the parents are built from still holds the stream.
  pStreams->Reset();
  RefreshParents(0, true, true);
}

bool CStreamNode::OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes)
{
  if (!m_bFolder)
    return CNode::OnListMultiUpdateUI(nCommand, aNodes);
  return nCommand == CMD_DELETE;
}

bool CStreamNode::OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                                 CPerspectivePtr perspective)
{
  if (!m_bFolder)
    return CNode::OnListMultiCmd(nCommand, aNodes, perspective);
  if (nCommand != CMD_DELETE)
    return false;
  VCM::CArray<VRO::TStream> aStreams;
  if (CollectStreams(aNodes, aStreams) && m_pReposFactory != nullptr &&
      m_pReposFactory->ConfirmStreamDelete(VCM::CString()))
    DeleteStreams(aStreams);
  return true;
}

bool CStreamNode::CollectStreams(const VCM::CArray<CNodePtr>& aNodes, VCM::CArray<VRO::TStream>& aStreams) const
{
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    if (!aNodes[i] || aNodes[i].GetType() != NODE_TYPE_STREAM)
    {
      ErrorRow(L"Not all the selected items are streams.");
      return false;
    }
    const CStreamNode* pStream = static_cast<const CStreamNode*>(static_cast<CNode*>(aNodes[i]));
    if (pStream->IsFolder())
    {
      ErrorRow(L"Please delete any stream folders separately.");
      return false;
    }
    aStreams.Add(pStream->GetStreamFactory()->GetStream());
  }
  return true;
}

// Each stream in the selection's order; one refused does not stop the
// others, and the folder lists what the server kept whatever happened.
void CStreamNode::DeleteStreams(const VCM::CArray<VRO::TStream>& aStreams)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(m_pReposFactory);
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr || !LinksMayGo(*view.GetObject(), aStreams))
    return;
  for (int i = 0; i < aStreams.GetCount(); ++i)
  {
    const uint8_t nStatus = pStreams->DeleteStream(aStreams[i].nID);
    if (nStatus != 0)
      ReportDeleteFailure(L"stream", aStreams[i].strName, nStatus);
  }
  pStreams->Reset();
  Refresh(0, true, true);
}

} // namespace VWX
} // namespace KOLVEX
