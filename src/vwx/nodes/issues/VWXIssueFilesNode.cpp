#include "VWXIssueFilesNode.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXIssueFileDlg.h"
#include "VWXIssueFileName.h"
#include "VWXIssueFileNode.h"
#include "VWXIssueFileTypes.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_FILES = static_cast<EImageId>(19);

CFrame* MainFrame()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetFrame() : nullptr;
}

VRW::TObjectInvokeRef<VRO::CReposView> OnlineView(CNodeFactory* pFactory)
{
  CReposNodeFactory* pRepos = dynamic_cast<CReposNodeFactory*>(pFactory);
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  return pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
}

VRW::TObjectInvokeRef<VRM::CConnection> OnlineConnection(CNodeFactory* pFactory)
{
  CConnectionNodeFactory* pConnections = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pProxy = pConnections != nullptr ? pConnections->GetConnection() : nullptr;
  return pProxy != nullptr ? pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
}

} // namespace

void LogIssueFileWarning(const wxString& strText)
{
  if (CFrame* pFrame = MainFrame())
    pFrame->DisplayWarningMsg(strText);
}

void LogIssueFileInfo(const wxString& strText)
{
  if (CFrame* pFrame = MainFrame())
    pFrame->DisplayInfoMsg(strText);
}

CIssueFilesNode::CIssueFilesNode(CReposNodeFactory* pFactory, unsigned int nIssueID, bool bStreamTypeItem,
                                 bool bReadOnly)
  : CNode(NODE_TYPE_ISSUE_FILES, pFactory, IMG_FILES, IMG_FILES, VCM::CString(L"Files"),
          STYLE_TREE_LEAF | STYLE_CAN_OPEN),
    m_nIssueID(nIssueID),
    m_bStreamTypeItem(bStreamTypeItem),
    m_bReadOnly(bReadOnly)
{
  SetListColWidth(N_COL_NAME, -2);
  SetListColWidth(N_COL_TYPE, 150);
}

CIssueFilesNode::~CIssueFilesNode()
{
  ReleaseFilePendingEnum();
}

VCM::CString CIssueFilesNode::GetListColHeader(int nColumn) const
{
  switch (nColumn)
  {
  case N_COL_NAME:
    return VCM::CString(L"Name");
  case N_COL_TYPE:
    return VCM::CString(L"Type");
  default:
    return VCM::CString();
  }
}

// The remote object lives while its connection does: a connection that
// was closed (or replaced by a reconnect) took the edit with it.
void CIssueFilesNode::DropLostEdit()
{
  if (!m_tPendingEnum.IsOk())
    return;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = OnlineConnection(GetNodeFactory());
  if (!connection.IsOk())
    return;
  // After a reconnect the handle names nothing, or another object: only
  // the very object under its handle on this connection is the edit.
  const bool bSame =
    connection.GetObject() == m_tPendingConnection.GetObject() &&
    connection->ObjectFromHandle(m_tPendingEnum->GetHandle()).GetObject() == m_tPendingEnum.GetObject();
  if (bSame)
    return;
  m_tPendingEnum = TPendingEnum();
  m_tPendingConnection = TConnection();
  const wxString strOwner = m_strOwnerTitle.empty() ? wxString::Format(L"%u", m_nIssueID) : wxString(m_strOwnerTitle);
  LogIssueFileWarning(
    wxString::Format(L"The attachment changes of '%s' were lost: the connection to the server was closed.", strOwner));
}

VRO::CIssueFilePendingEnum* CIssueFilesNode::GetFilePendingEnum()
{
  DropLostEdit();
  if (m_tPendingEnum.IsOk())
  {
    VRW::TObjectInvokeRef<VRM::CConnection> connection = OnlineConnection(GetNodeFactory());
    return connection.IsOk() ? m_tPendingEnum.GetObject() : nullptr;
  }
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(GetNodeFactory());
  if (!view.IsOk())
    return nullptr;
  TPendingEnum pending = view->GetIssueFileEnum(m_bStreamTypeItem);
  if (!pending.IsOk() || pending->BeginPending() != VRO::CIssueFilePendingEnum::STATUS_OK)
    return nullptr;
  m_tPendingEnum = pending;
  m_tPendingConnection = OnlineConnection(GetNodeFactory());
  return m_tPendingEnum.GetObject();
}

void CIssueFilesNode::ReleaseFilePendingEnum()
{
  if (!m_tPendingEnum.IsOk())
    return;
  // The connection the edit came from, held with it: the factories may be
  // going when the node is (the destructor runs this too).
  if (m_tPendingConnection.IsOk() &&
      m_tPendingConnection->ObjectFromHandle(m_tPendingEnum->GetHandle()).GetObject() == m_tPendingEnum.GetObject())
    m_tPendingEnum->Release();
  m_tPendingEnum = TPendingEnum();
  m_tPendingConnection = TConnection();
}

void CIssueFilesNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  VRO::CIssueFilePendingEnum* pPending = GetFilePendingEnum();
  SetOffline(pPending == nullptr);
  CReposNodeFactory* pFactory = dynamic_cast<CReposNodeFactory*>(GetNodeFactory());
  if (pPending == nullptr || pFactory == nullptr)
    return;
  VRO::TIssueFile file;
  unsigned int nPosition = 0;
  for (bool bMore = pPending->GetFirst(m_nIssueID, file, nPosition); bMore; bMore = pPending->GetNext(file, nPosition))
  {
    CIssueFileNodePtr node = pFactory->GetIssueFileNode(file, m_bStreamTypeItem, m_bReadOnly);
    if (static_cast<CIssueFileNode*>(node) != nullptr)
      aChildren.Add(CNodePtr(static_cast<CIssueFileNode*>(node)));
  }
}

bool CIssueFilesNode::OnListUpdateUI(unsigned int nCommand)
{
  return nCommand == CMD_NEW && !m_bReadOnly;
}

bool CIssueFilesNode::OnListCmd(unsigned int nCommand, CPerspectivePtr)
{
  if (nCommand != CMD_NEW)
    return false;
  if (!m_bReadOnly)
    OnNew();
  return true;
}

bool CIssueFilesNode::OnChildListUpdateUI(unsigned int nCommand, CNodePtr)
{
  return nCommand == CMD_NEW && !m_bReadOnly;
}

bool CIssueFilesNode::OnChildListCmd(unsigned int nCommand, CPerspectivePtr perspective, CNodePtr)
{
  return nCommand == CMD_NEW && OnListCmd(nCommand, perspective);
}

bool CIssueFilesNode::HasAttachmentNamed(const VCM::CString& strName, uint32_t nExceptID)
{
  VRO::CIssueFilePendingEnum* pPending = GetFilePendingEnum();
  if (pPending == nullptr)
    return false;
  VRO::TIssueFile file;
  unsigned int nPosition = 0;
  for (bool bMore = pPending->GetFirst(m_nIssueID, file, nPosition); bMore; bMore = pPending->GetNext(file, nPosition))
  {
    if (file.nId != nExceptID && CIssueFileName::SameName(file.strName, strName))
      return true;
  }
  return false;
}

void CIssueFilesNode::OnNew()
{
  CReposNodeFactory* pFactory = dynamic_cast<CReposNodeFactory*>(GetNodeFactory());
  CIssueFileDlg dialog(MainFrame(), pFactory != nullptr ? pFactory->GetReposView() : nullptr);
  if (dialog.ShowModal() != wxID_OK)
    return;
  const wxString strName(dialog.GetAttachmentName());
  if (!OnlineView(GetNodeFactory()).IsOk())
  {
    LogIssueFileWarning(wxString::Format(L"Failed to create issue file '%s'. Unable to connect to server.", strName));
    return;
  }
  VRO::CIssueFilePendingEnum* pPending = GetFilePendingEnum();
  if (pPending == nullptr)
  {
    LogIssueFileWarning(
      wxString::Format(L"Failed to create issue file '%s' due to an unexpected server error.", strName));
    return;
  }
  if (HasAttachmentNamed(dialog.GetAttachmentName(), 0))
  {
    LogIssueFileWarning(
      wxString::Format(L"Failed to add attachment '%s'. There is already an attachment with this name.", strName));
    return;
  }
  VRO::TIssueFile file;
  file.nIssueId = m_nIssueID;
  file.strName = dialog.GetAttachmentName();
  file.strFileType = dialog.GetFileType();
  if (pPending->AddPending(file) != VRO::CIssueFilePendingEnum::STATUS_OK)
  {
    LogIssueFileWarning(
      wxString::Format(L"Failed to create issue file '%s' due to an unexpected server error.", strName));
    return;
  }
  Refresh(0, true, true);
  if (dialog.GetPath().empty())
    return;
  VRO::CMIMEEnum* pTypes = CIssueFileTypes::Of(pFactory);
  if (pTypes == nullptr || pPending->UpdateFileDataPending(file.nId, dialog.GetPath(),
                                                           CIssueFileTypes::EncodingOf(pTypes, file.strFileType)) !=
                             VRO::CIssueFilePendingEnum::STATUS_OK)
    LogIssueFileWarning(
      wxString::Format(L"Failed to add data for issue file '%s' due to an unexpected server error.", strName));
}

} // namespace VWX
} // namespace KOLVEX
