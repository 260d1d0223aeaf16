/*
 * Shows a live stream file from its record and adds unlocking and property editing to the shared
 * file commands. The columns, image and colour are worked out from m_tFile at each call, so they
 * follow the record the node holds. After a successful unlock or edit the node does not change
 * that record itself but has its parents refreshed.
 */
#include "VWXStreamFileNode.h"

#include "VRMConnectionProxy.h"
#include "VROFileEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamFileRules.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_FILE = static_cast<EImageId>(13);
const EImageId IMG_FILE_LOCKED = static_cast<EImageId>(18);

// The folder of a stream path: the listing that holds the file.
VCM::CFilePath FolderOf(const VCM::CFilePath& path)
{
  // Leaves out the last segment: a, b, c gives a, b, and a path of one segment gives an empty
  // path.
  VCM::CFilePath folder;
  for (int n = 0; n + 1 < path.GetSegmentCount(); ++n)
    folder.Add(path.GetSegment(n));
  return folder;
}

} // namespace

CStreamFileNode::CStreamFileNode(CStreamNodeFactory* pFactory, const VRO::TFile& record, const VCM::CFilePath& path)
  : CStreamFileItemNode(NODE_TYPE_STREAM_FILE, pFactory, path, IMG_FILE, STYLE_TREE_LEAF | STYLE_CAN_OPEN),
    m_tFile(record)
{
}

CStreamFileNode::~CStreamFileNode() = default;

EImageId CStreamFileNode::GetTreeImage(bool) const
{
  // Tests one bit, so other state bits do not matter. The lock image comes from here, since the
  // constructor gives the base IMG_FILE for locked and unlocked files alike.
  return (m_tFile.nState & CStreamFileRules::STATE_LOCKED) != 0 ? IMG_FILE_LOCKED : IMG_FILE;
}

int CStreamFileNode::GetListItemColourEnum()
{
  VRM::CConnectionProxy* pConnection = GetServerConnection();
  // Without a connection the own name is empty, and the colour is still worked out from the
  // record.
  const VCM::CString strOwn =
    pConnection != nullptr ? CStreamFileRules::OwnLockName(pConnection->GetServerInfo()) : VCM::CString();
  return CStreamFileRules::ColourClass(m_tFile.strLockedBy, m_tFile.nState, strOwn);
}

bool CStreamFileNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  // The shared commands come first; only what they turn down reaches the switch.
  if (HandleFileCommand(nCommand, perspective))
    return true;
  switch (nCommand)
  {
  case ID_PROPERTIES:
    OnEditProperties();
    return true;
  case ID_UNLOCK:
    OnUnlock();
    return true;
  default:
    return false;
  }
}

bool CStreamFileNode::OnTreeUpdateUI(unsigned int nCommand)
{
  // Unlock depends on the server's version, the lock's holder, the connection and the access
  // rights, and is disabled when there is no connection object. Properties needs none of these.
  if (nCommand == ID_UNLOCK)
  {
    VRM::CConnectionProxy* pConnection = GetServerConnection();
    return pConnection != nullptr &&
           CStreamFileRules::CanUnlock(pConnection->IsServerVersionAtLeast(2008, 1, true), m_tFile.strLockedBy,
                                       pConnection->IsConnected(), pConnection->GetConnectionAccess());
  }
  return nCommand == ID_PROPERTIES || AnswersFileCommand(nCommand);
}

void CStreamFileNode::PopulateTreeMenu(CCommonMenu& menu)
{
  // Asks for the Unlock item, which the shared menu leaves out otherwise.
  PopulateFileMenu(menu, true);
}

VCM::CString CStreamFileNode::GetNameColTxt()
{
  return m_tFile.strName;
}

VCM::CString CStreamFileNode::GetRevisionColTxt()
{
  return VCM::CString(wxString::Format(L"%d", static_cast<int>(m_tFile.nHeadRevision)));
}

VCM::CString CStreamFileNode::GetDateColTxt()
{
  // The time is shown in the local time zone.
  return m_tFile.tModTime.Format(wxDateTime::Local);
}

VCM::CString CStreamFileNode::GetLockedByColTxt()
{
  return m_tFile.strLockedBy;
}

VCM::CString CStreamFileNode::GetFileTypeColTxt()
{
  return m_tFile.strMIMEType;
}

void CStreamFileNode::OnUnlock()
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  CStreamNodePtr streamNode = pFactory != nullptr ? pFactory->GetStreamNode() : CStreamNodePtr();
  // The pointer is taken from streamNode, which stays in scope for as long as pStream is used.
  CStreamNode* pStream = static_cast<CStreamNode*>(streamNode);
  CApplication* pApp = CApplication::GetInstance();
  if (pStream == nullptr || pApp == nullptr)
    return;
  // Asked before the server is contacted, so a refusal changes nothing.
  if (!pStream->ConfirmLockRemoval())
    return;
  CReposNodeFactory* pRepos = GetReposFactory();
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
    return;
  // Unlocking is a call on a folder's enumeration, so the listing of the containing folder is
  // opened first; for a, b, c that is a, b.
  VRW::TObjectInvokeRef<VRO::CFileEnum> files =
    view->GetStreamFileEnum(GetStreamID(), FolderOf(GetPath()), false, false);
  if (!files.IsOk())
    return;
  // A non-zero result means failure: it brings the message, and only zero refreshes the parents.
  // Both ways go on to the Release below.
  if (files->UnlockFile(GetStreamID(), m_tFile.nID))
    pApp->DisplayMessage(L"Failed to unlock file.\nPlease consult the event log for further information.",
                         wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
  else
    RefreshParents(-1, true, true);
  files->Release();
}

void CStreamFileNode::OnEditProperties()
{
  CReposNodeFactory* pRepos = GetReposFactory();
  const CStreamNodeFactory* pFactory = GetStreamFactory();
  // The parents are refreshed only when the edit returns true; a missing factory ends the command
  // with no message.
  if (pRepos != nullptr && pFactory != nullptr &&
      pRepos->EditStreamFileProperties(pFactory->GetStream(), GetPath(), m_tFile))
    RefreshParents(0, true, true);
}

} // namespace VWX
} // namespace KOLVEX
