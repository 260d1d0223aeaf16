// The rollback of a submitted changeset: an interactive merge of the
// changeset back out of its own stream, loaded here and shown in a modal
// floating frame, where the user checks and submits the reversing changes.

#include "VWXReposNodeFactory.h"

#include "VCMArray.h"
#include "VRMIConnectionProxyBase.h"
#include "VROChange.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXFloatingFrame.h"
#include "VWXSlowMergeChangesetNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <wx/msgdlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

void ShowMessage(const wchar_t* pszText, long nStyle)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(pszText), nStyle, nullptr, VCM::CString(), VCM::CString());
}

bool Fail(const wchar_t* pszText)
{
  ShowMessage(pszText, wxOK | wxICON_ERROR);
  return false;
}

} // namespace

bool CReposNodeFactory::RollbackChangeset(const unsigned int& nStreamID, const VRO::TChange& change)
{
  VRO::CReposViewProxy* pProxy = m_tReposView.GetObject();
  VRM::IConnectionProxyBase* pConnection = pProxy != nullptr ? pProxy->GetProxy() : nullptr;
  if (pConnection == nullptr)
    return false;
  if (!pConnection->IsServerVersionAtLeast(2009, 2, true))
  {
    // A server that cannot be reached tells no version: it is offline, not
    // too old.
    if (!pConnection->IsConnected())
      return false;
    ShowMessage(L"You can only rollback a changeset on the server with the 2009/2 Kolvex Server or later. Either "
                L"upgrade the server or rollback the changeset within a workspace.",
                wxOK | wxICON_EXCLAMATION);
    return false;
  }
  VRW::TObjectInvokeRef<VRO::CReposView> view = pProxy->GetReposViewOnline();
  if (!view.IsOk())
    return false;
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  VRO::TStream stream;
  if (pStreams == nullptr || !pStreams->GetByID(nStreamID, stream))
    return Fail(L"Failed to rollback changeset. Couldn't find the correct stream.");
  CStreamNode* pStreamNode = static_cast<CStreamNode*>(GetStreamNode(stream));
  CStreamNodeFactory* pStreamFactory = pStreamNode != nullptr ? pStreamNode->GetStreamFactory() : nullptr;
  if (pStreamFactory == nullptr)
    return Fail(L"Failed to rollback changeset. Failed to initialize the stream factory.");
  VCM::CArray<VCM::CString> astrChangeIDs;
  astrChangeIDs.Add(change.pszID);
  CSlowMergeChangesetNode* pMerge =
    static_cast<CSlowMergeChangesetNode*>(pStreamFactory->GetSlowMergeChangesetNode(nStreamID, astrChangeIDs));
  if (pMerge == nullptr)
    return Fail(L"Failed to rollback changeset. Failed to initialize the changeset.");
  // The node's stream is its own target: the merge starts as a rollback.
  if (!pMerge->LoadMerge(false, VCM::CArray<VRO::TChange>(), false))
    return Fail(L"Failed to rollback changeset. Failed to initialize the merge.");
  CFloatingFrame* pFrame = new CFloatingFrame(true);
  pFrame->OpenWindow(CNodePtr(pMerge), WND_LAUNCH_DEFAULT, 0);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
