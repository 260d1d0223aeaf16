#include "VWXMappingFolderNode.h"

#include "KVXBaseException.h"
#include "VCMShortPath.h"
#include "VCMStringCompare.h"
#include "VRMConnectionProxy.h"
#include "VROOptionsConfig.h"
#include "VRWChangeEnum.h"
#include "VRWWorkspace.h"
#include "VWXFrame.h"
#include "VWXMappingFileNode.h"
#include "VWXNodeCallLog.h"
#include "VWXPerspective.h"
#include "VWXPspType.h"
#include "VWXTypedNodePtr.h"

#include <wx/dir.h>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMAGE_WORKSPACE = static_cast<EImageId>(5);
const EImageId IMAGE_FOLDER_OPEN = static_cast<EImageId>(19);
const EImageId IMAGE_FOLDER = static_cast<EImageId>(20);
const EImageId IMAGE_MISSING_FOLDER_OPEN = static_cast<EImageId>(25);
const EImageId IMAGE_MISSING_FOLDER = static_cast<EImageId>(26);
const EImageId IMAGE_MAPPED_FOLDER = static_cast<EImageId>(83);
const EImageId IMAGE_STREAM_LOCKED = static_cast<EImageId>(85);
const EImageId IMAGE_WORKSPACE_OUT_OF_DATE = static_cast<EImageId>(96);
const unsigned int STYLE_FOLDER =
  CNode::STYLE_CAN_OPEN | CNode::STYLE_CAN_CUT | CNode::STYLE_CAN_COPY | CNode::STYLE_CAN_PASTE;

// How much of a stream path or local root a caption and a tab show.
const size_t CAPTION_PATH_LENGTH = 30;
const size_t TAB_PATH_LENGTH = 20;

// The order of the kinds of a workspace folder's children; a kind not
// listed goes after them all.
const TNodeType CHILD_ORDER[] = {NODE_TYPE_MAPPING_FOLDER,        NODE_TYPE_MAPPING_DEL_FOLDER,
                                 NODE_TYPE_MAPPING_CLIENT_FOLDER, NODE_TYPE_MAPPING_FILE,
                                 NODE_TYPE_MAPPING_DEL_FILE,      NODE_TYPE_MAPPING_CLIENT_FILE};

int RankOf(TNodeType nType)
{
  int nRank = 0;
  for (TNodeType nListed : CHILD_ORDER)
  {
    if (nListed == nType)
      return nRank;
    ++nRank;
  }
  return nRank;
}

// Sizes, times and revisions are compared, never subtracted: a difference
// of 64-bit sizes does not fit the answer.
template <typename T>
int CompareValues(const T& a, const T& b)
{
  if (a < b)
    return -1;
  return b < a ? 1 : 0;
}

int CompareNoCase(const VCM::CString& a, const VCM::CString& b)
{
  return VCM::StringCompare(a, b, true, false);
}

int CompareFiles(CMappingFileNode& a, CMappingFileNode& b, char nColumn)
{
  switch (nColumn)
  {
  case CFolderItemNode::N_NAME_COL:
    return CompareNoCase(a.GetFile().strName, b.GetFile().strName);
  case CFolderItemNode::N_REVN_COL:
    return CompareValues(a.GetFile().nRevision, b.GetFile().nRevision);
  case CFolderItemNode::N_SIZE_COL:
    a.UpdateFileSizeAndModTime();
    b.UpdateFileSizeAndModTime();
    return CompareValues(a.GetLocalSize(), b.GetLocalSize());
  case CFolderItemNode::N_DATE_COL:
    a.UpdateFileSizeAndModTime();
    b.UpdateFileSizeAndModTime();
    return CompareValues(a.GetLocalModTime().GetUTC(), b.GetLocalModTime().GetUTC());
  case CFolderItemNode::N_LOCKED_COL:
    return CompareNoCase(a.GetFile().strLockedBy, b.GetFile().strLockedBy);
  case CFolderItemNode::N_MIME_COL:
    return CompareNoCase(a.GetFile().strMIMEType, b.GetFile().strMIMEType);
  default:
    return 0;
  }
}

// Stream paths are compared item by item, whether written with a leading
// separator or not.
bool SameItems(const VCM::CFilePath& a, const VCM::CFilePath& b)
{
  return a.GeneratePath(L'/', true) == b.GeneratePath(L'/', true);
}

VCM::CString Bracketed(const VCM::CString& strName, const VCM::CString& strDetail)
{
  return VCM::CString(
    wxString::Format(L"%s [%s]", static_cast<const wxString&>(strName), static_cast<const wxString&>(strDetail)));
}

} // namespace

bool CMappingFolderNode::HasDatabase(VRW::CWorkspace& workspace)
{
  try
  {
    return workspace.GetDB() != nullptr;
  }
  catch (const EBaseException&)
  {
    return false;
  }
}

CMappingFolderNode::CMappingFolderNode(CMappingNodeFactory* pFactory, const VRO::TFolder& folder,
                                       unsigned int nParentFolderID, const VCM::CFilePath& path)
  : CMappingFolderItemNode(NODE_TYPE_MAPPING_FOLDER, pFactory, path, IMAGE_FOLDER_OPEN, IMAGE_FOLDER, STYLE_FOLDER),
    m_bTopLevel(folder.nID == 0), m_tFolder(folder), m_nParentFolderID(nParentFolderID), m_nChangesCount(-1),
    m_bMappedTestDone(false), m_bIsMapped(false), m_nPathMapIndex(0), m_bCustomActionsLoaded(false),
    m_bDeleted(false), m_nFolderCount(0), m_nFileCount(0), m_nServerStatus(SERVER_STATUS_UNKNOWN),
    m_nSynchronousUpdates(0)
{
  UpdateExistsOnClient();
  UpdateTreeText();
  SetMultiSelect(true);
  // The workspace as a whole is never cut or copied.
  if (m_bTopLevel)
  {
    SetCanCut(false);
    SetCanCopy(false);
  }
  CNodeCallLog::Record(this, "CMappingFolderNode");
}

CMappingFolderNode::~CMappingFolderNode() = default;

// ---- Record updates ------------------------------------------------------------------------------

void CMappingFolderNode::UpdateFolder(const VRO::TFolder& folder, const VCM::CFilePath& path)
{
  m_tFolder = folder;
  if (path != GetPath())
    SetPath(path);
  UpdateExistsOnClient();
  CNodeCallLog::Record(this, "UpdateFolder");
}

void CMappingFolderNode::CheckFolderID()
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (m_tFolder.nID != 0 || !workspace.IsOk())
    return;
  m_tFolder.nID = workspace->GetRootFolderID();
}

void CMappingFolderNode::SetItemCounts(unsigned int nFolders, unsigned int nFiles)
{
  m_nFolderCount = nFolders;
  m_nFileCount = nFiles;
}

void CMappingFolderNode::UpdateExistsOnClient()
{
  if (GetWorkspace().IsOk())
    SetExistsOnClient(wxDir::Exists(GetLocalPathText()));
}

// ---- Queries -------------------------------------------------------------------------------------

bool CMappingFolderNode::IsInMappedFolder() const
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  return workspace.IsOk() && workspace->ManagesPathSrc(GetPath(), nullptr);
}

bool CMappingFolderNode::IsMappedFolder(int& nIndex) const
{
  if (m_bDeleted)
    return false;
  if (m_bMappedTestDone)
  {
    if (m_bIsMapped)
      nIndex = m_nPathMapIndex;
    return m_bIsMapped;
  }
  m_bMappedTestDone = true;
  m_bIsMapped = false;
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!workspace.IsOk())
    return false;
  for (; nIndex >= 0 && nIndex < workspace->GetPathMapCount(); ++nIndex)
  {
    if (SameItems(workspace->GetPathMapSource(nIndex), GetPath()))
    {
      m_bIsMapped = true;
      m_nPathMapIndex = nIndex;
      return true;
    }
  }
  return false;
}

VCM::CString CMappingFolderNode::GetLocalPath() const
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!workspace.IsOk() || workspace->GetPathMapCount() == 0)
    return VCM::CString();
  return workspace->GetPathMapDest(0).GeneratePath();
}

VCM::CString CMappingFolderNode::GetFriendlyName() const
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  return workspace.IsOk() ? workspace->GetDisplayName() : VCM::CString();
}

int CMappingFolderNode::GetDisplayStreamType() const
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  return workspace.IsOk() ? workspace->GetDisplayStreamType() : 0;
}

VCM::CString CMappingFolderNode::GetDisplayStreamPath() const
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  return workspace.IsOk() ? workspace->GetDisplayStreamPath() : VCM::CString();
}

VCM::CString CMappingFolderNode::GetStreamPath() const
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  return workspace.IsOk() ? workspace->GetName() : VCM::CString();
}

// The option is read on each call, so that switching it shows at once.
// Other folders never count.
int CMappingFolderNode::GetChangesCount() const
{
  if (m_bDeleted || !m_bTopLevel || !VRO::COptionsConfig().ShowChangesCountInWS())
    return 0;
  if (m_nChangesCount != -1)
    return m_nChangesCount;
  m_nChangesCount = 0;
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!HasWorkspaceChanges() || !workspace.IsOk() || !HasDatabase(*workspace.GetObject()))
    return m_nChangesCount;
  try
  {
    VRW::TObjectInvokeRef<VRW::CChangeEnum> changes = workspace->GetLocalChanges();
    int nCount = 0;
    for (bool bMore = changes.IsOk() && changes->GetFirst(); bMore; bMore = changes->GetNext())
    {
      uint32_t nItems = 0;
      changes->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_ITEM_COUNT, nItems);
      nCount += static_cast<int>(nItems);
    }
    m_nChangesCount = nCount;
  }
  catch (const EBaseException&)
  {
    m_nChangesCount = 0;
  }
  return m_nChangesCount;
}

int CMappingFolderNode::GetServerStatus() const
{
  UpdateServerStatusIfNecessary();
  return m_nServerStatus;
}

VCM::CString CMappingFolderNode::GetServerStatusText() const
{
  if (!m_bTopLevel)
    return L"Unknown";
  UpdateServerStatusIfNecessary();
  switch (m_nServerStatus)
  {
  case SERVER_STATUS_UP_TO_DATE:
    return L"Yes";
  case SERVER_STATUS_OUT_OF_DATE:
    return L"No";
  default:
    return L"Unknown";
  }
}

void CMappingFolderNode::UpdateServerStatusIfNecessary() const
{
  if (m_nServerStatus == SERVER_STATUS_UNKNOWN)
    const_cast<CMappingFolderNode*>(this)->UpdateServerStatus();
}

// A multipath workspace always counts as up to date.
void CMappingFolderNode::UpdateServerStatus()
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!workspace.IsOk() || !HasDatabase(*workspace.GetObject()))
    return;
  try
  {
    const int32_t nOld = m_nServerStatus;
    m_nServerStatus = workspace->IsSimpleWorkspace() && workspace->IsOutOfDate() ? SERVER_STATUS_OUT_OF_DATE
                                                                                 : SERVER_STATUS_UP_TO_DATE;
    if (m_nServerStatus == nOld || nOld == SERVER_STATUS_UNKNOWN)
      return;
    if (CFrame* pFrame = CFrame::GetMainFrame())
      pFrame->NtfWorkspaceUpdate();
    SetDirty(false);
  }
  catch (const EBaseException& e)
  {
    ReportFailure(L"Handled exception whilst updating workspace status (%s)", e);
  }
}

void CMappingFolderNode::ReportFailure(const wchar_t* pszFormat, const EBaseException& e) const
{
  const wxString strText = wxString::Format(pszFormat, static_cast<const wxString&>(e.GetErrorMessage()));
  VRM::CConnectionProxy* pConnection = GetMappingFactory() != nullptr ? GetMappingFactory()->GetConnection() : nullptr;
  if (pConnection != nullptr)
    pConnection->DisplayErrorMsg(strText);
  else if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->DisplayErrorMsg(strText, false);
}

// ---- Texts and display ---------------------------------------------------------------------------

void CMappingFolderNode::UpdateTreeText()
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!m_bTopLevel || !workspace.IsOk())
    return;
  const VCM::CString strStream = VCM::GetShortPath(workspace->GetDisplayStreamPath(), CAPTION_PATH_LENGTH, L'/');
  if (!workspace->GetFriendlyName().empty())
    m_strTreeText = Bracketed(workspace->GetFriendlyName(), strStream);
  else if (workspace->IsSimpleWorkspace())
    m_strTreeText = Bracketed(GetLocalPath(), strStream);
  else
    m_strTreeText = strStream;
}

VCM::CString CMappingFolderNode::GetTreeTxt() const
{
  if (m_bDeleted)
    return VCM::CString();
  if (m_bTopLevel)
  {
    const int nChanges = GetChangesCount();
    if (nChanges == 0)
      return m_strTreeText;
    return VCM::CString(wxString::Format(L"%s (%d)", static_cast<const wxString&>(m_strTreeText), nChanges));
  }
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  int nIndex = 0;
  if (workspace.IsOk() && IsMappedFolder(nIndex))
    return Bracketed(GetPath().GetLastItem(), workspace->GetPathMapDest(nIndex).GeneratePath());
  return GetPath().GetLastItem();
}

VCM::CString CMappingFolderNode::GetTabTxt()
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (m_bDeleted || !m_bTopLevel || !workspace.IsOk())
    return GetTreeTxt();
  if (!workspace->GetFriendlyName().empty())
    return workspace->GetFriendlyName();
  if (workspace->IsSimpleWorkspace())
    return VCM::GetShortFilePath(workspace->GetPathMapDest(0), TAB_PATH_LENGTH).GeneratePath();
  return VCM::GetShortPath(workspace->GetDisplayStreamPath(), TAB_PATH_LENGTH, L'/');
}

VCM::CString CMappingFolderNode::GetStatusText() const
{
  if (m_bDeleted)
    return VCM::CString();
  if (m_nFolderCount == 0)
    return VCM::CString(wxString::Format(L"%u Files", m_nFileCount));
  if (m_nFileCount > 0)
    return VCM::CString(wxString::Format(L"%u Folders %u Files", m_nFolderCount, m_nFileCount));
  return VCM::CString(wxString::Format(L"%u Folders", m_nFolderCount));
}

bool CMappingFolderNode::IsBold()
{
  return m_bTopLevel && !m_bDeleted && GetChangesCount() != 0;
}

EImageId CMappingFolderNode::GetTreeImage(bool bExpanded) const
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (m_bDeleted || !workspace.IsOk())
    return static_cast<EImageId>(0);
  if (m_bTopLevel)
  {
    UpdateServerStatusIfNecessary();
    if (workspace->IsStreamLocked())
      return IMAGE_STREAM_LOCKED;
    return m_nServerStatus == SERVER_STATUS_UP_TO_DATE ? IMAGE_WORKSPACE : IMAGE_WORKSPACE_OUT_OF_DATE;
  }
  int nIndex = 0;
  if (IsMappedFolder(nIndex))
    return IMAGE_MAPPED_FOLDER;
  if (ExistsOnClient())
    return bExpanded ? IMAGE_FOLDER_OPEN : IMAGE_FOLDER;
  return bExpanded ? IMAGE_MISSING_FOLDER_OPEN : IMAGE_MISSING_FOLDER;
}

// A root whose status is not known yet shows as out of date.
int CMappingFolderNode::GetListItemColourEnum()
{
  if (!m_bTopLevel)
    return COLOUR_NONE;
  UpdateServerStatusIfNecessary();
  return m_nServerStatus == SERVER_STATUS_UP_TO_DATE ? COLOUR_NONE : COLOUR_OUT_OF_DATE;
}

int CMappingFolderNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  if (a.GetType() != b.GetType())
    return CompareValues(RankOf(a.GetType()), RankOf(b.GetType()));
  if (a.GetType() != NODE_TYPE_MAPPING_FILE)
    return CNode::Sort(a, b, N_NAME_COL);
  CMappingFileNode* pA = static_cast<CMappingFileNode*>(CMappingFileNodePtr(a));
  CMappingFileNode* pB = static_cast<CMappingFileNode*>(CMappingFileNodePtr(b));
  if (pA == nullptr || pB == nullptr)
    return 0;
  return CompareFiles(*pA, *pB, nColumn);
}

bool CMappingFolderNode::OnListActivateItem(CPerspectivePtr perspective)
{
  if (!m_bTopLevel || m_bDeleted || perspective.GetPerspective() == nullptr)
    return false;
  const TPspType nType = perspective->GetType();
  if (nType != PSP_WORKSPACES && nType != PSP_MY_TASKS)
    return false;
  CFrame* pFrame = CFrame::GetMainFrame();
  if (pFrame == nullptr)
    return false;
  pFrame->CreateWorkspacePerspective(CMappingFolderNodePtr(this));
  return true;
}

void CMappingFolderNode::PerformRefresh(bool bDeferred)
{
  if (m_bDeleted || GetMappingFactory() == nullptr)
    return;
  // Held for the whole refresh, which the workspace must outlive.
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!workspace.IsOk() || !HasDatabase(*workspace.GetObject()))
    return;
  if (bDeferred)
  {
    CNode::PerformRefresh(true);
    return;
  }
  try
  {
    CNode::PerformRefresh(false);
  }
  catch (const EBaseException& e)
  {
    ReportFailure(L"Handled exception whilst refreshing workspace node (%s)", e);
  }
}

} // namespace VWX
} // namespace KOLVEX
