#include "VWXMappingFolderItemNode.h"

#include "KVXBaseException.h"
#include "VRMConnectionProxy.h"
#include "VROReposViewProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXTypedNodePtr.h"

#include <algorithm>
#include <string_view>

namespace KOLVEX {
namespace VWX {

namespace {

// The checked-out bit of a controlled file's state word.
const unsigned int STATE_CHECKED_OUT = 0x1;

unsigned int StreamOf(CMappingNodeFactory* pFactory)
{
  return pFactory != nullptr && pFactory->GetWorkspace().IsOk() ? pFactory->GetWorkspace()->GetStreamID() : 0;
}

bool IsTaken(int nState, unsigned int nFileState)
{
  const bool bCheckedOut = (nFileState & STATE_CHECKED_OUT) != 0;
  if (nState == CMappingFolderItemNode::GET_CHECKED_OUT)
    return bCheckedOut;
  if (nState == CMappingFolderItemNode::GET_NOT_CHECKED_OUT)
    return !bCheckedOut;
  return false;
}

} // namespace

CMappingFolderItemNode::CMappingFolderItemNode(TNodeType nType, CMappingNodeFactory* pFactory,
                                               const VCM::CFilePath& path, EImageId nFirstImage, EImageId nTreeImage,
                                               unsigned int nStyle)
  : CFolderItemNode(nType, pFactory, path, StreamOf(pFactory), nFirstImage, nTreeImage, nStyle),
    m_pMappingFactory(pFactory), m_bExistsOnClient(false)
{
}

CMappingFolderItemNode::~CMappingFolderItemNode() {}

bool CMappingFolderItemNode::ExistsOnServer() const
{
  return true;
}

bool CMappingFolderItemNode::ExistsOnClient() const
{
  return m_bExistsOnClient;
}

void CMappingFolderItemNode::PopulateTreeMenu(CCommonMenu& menu)
{
  if (m_pMappingFactory != nullptr)
    m_pMappingFactory->PopulateMappingItemMenu(menu);
}

void CMappingFolderItemNode::GetFiles(int nState, VCM::CArray<VCM::CFilePath>& aPaths)
{
  Refresh(0, false, false);
  // Room for every child at once, growing as adding would: a large
  // folder's paths are not moved again and again as the list grows.
  const int nNeeded = aPaths.GetCount() + GetChildren().GetCount();
  if (nNeeded > aPaths.GetCapacity())
    aPaths.Reserve(std::max(nNeeded, 2 * aPaths.GetCapacity()));
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = GetFirstChildItem(child, nCursor); bMore; bMore = GetNextChildItem(child, nCursor))
  {
    CMappingFileNode* pFile = static_cast<CMappingFileNode*>(CMappingFileNodePtr(child));
    if (pFile != nullptr && IsTaken(nState, pFile->GetFileState()))
      aPaths.Add(pFile->GetPath());
  }
  for (bool bMore = GetFirstChildItem(child, nCursor); bMore; bMore = GetNextChildItem(child, nCursor))
  {
    CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(child));
    if (pFolder != nullptr)
      pFolder->GetFiles(nState, aPaths);
  }
}

bool CMappingFolderItemNode::IsOpenCommand(unsigned int nCommand)
{
  return nCommand == ID_OPEN || nCommand == ID_OPEN_USING || nCommand == ID_OPEN_DEFAULT_EDITOR ||
         nCommand == ID_OPEN_OWN_EDITOR;
}

VRW::CWorkspacePtr CMappingFolderItemNode::GetWorkspace() const
{
  return m_pMappingFactory != nullptr ? m_pMappingFactory->GetWorkspace() : VRW::CWorkspacePtr();
}

VCM::CString CMappingFolderItemNode::GetLocalPathText() const
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!workspace.IsOk())
    return VCM::CString();
  try
  {
    return workspace->MakeExternalPath(GetPath()).GeneratePath(L'/', false);
  }
  catch (const EBaseException&)
  {
    // A name the workspace refuses has no local file.
    return VCM::CString();
  }
}

bool CMappingFolderItemNode::HasReposFeature(unsigned int nFlag) const
{
  CReposNodeFactory* pRepos = m_pMappingFactory != nullptr ? m_pMappingFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  return pView != nullptr && (pView->GetReposFlags() & nFlag) != 0;
}

bool CMappingFolderItemNode::IsServerConnected() const
{
  CConnectionNodeFactory* pConnection = m_pMappingFactory != nullptr ? m_pMappingFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pProxy = pConnection != nullptr ? pConnection->GetConnection() : nullptr;
  return pProxy != nullptr && pProxy->IsConnected();
}

bool CMappingFolderItemNode::NextChildOfOwnType(bool bFirst, CNodePtr& child, unsigned int& nCursor)
{
  for (bool bMore = bFirst ? GetFirstChildItem(child, nCursor) : GetNextChildItem(child, nCursor); bMore;
       bMore = GetNextChildItem(child, nCursor))
    if (child.GetType() == GetType())
      return true;
  return false;
}

bool CMappingFolderItemNode::AskIgnoreRules(bool bFolder, bool& bKnown, bool& bIgnored) const
{
  if (bKnown)
    return bIgnored;
  const bool bOld = bIgnored;
  bIgnored = false;
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  try
  {
    bIgnored = workspace.GetObject() != nullptr && workspace->GetDB()->ShouldFileBeIgnored(GetPath(), bFolder);
  }
  catch (const EBaseException&)
  {
    // No rules to read.
  }
  bKnown = true;
  if (bIgnored != bOld)
    const_cast<CMappingFolderItemNode*>(this)->SetDirty(true);
  return bIgnored;
}

namespace {

// Only '/' separates: a name from the disk or the database holds none, and
// a backslash in it stays part of the name. A plain name, which is what
// every listing gives, is one more item; anything else is parsed.
bool IsPlainName(const VCM::CString& strName)
{
  const std::wstring_view name(strName.wc_str(), strName.length());
  return !name.empty() && name != L"." && name != L".." &&
         name.find_first_of(std::wstring_view(L"/\0", 2)) == std::wstring_view::npos;
}

} // namespace

bool CMappingFolderItemNode::IsPathOfChild(const VCM::CFilePath& path, const VCM::CString& strName) const
{
  const VCM::CFilePath& mine = GetPath();
  const int nItems = mine.GetSegmentCount();
  if (path.IsAbsolute() != mine.IsAbsolute() || path.GetSegmentCount() != nItems + 1 || !IsPlainName(strName) ||
      path.GetSegment(nItems) != strName)
    return false;
  for (int i = nItems - 1; i >= 0; --i)
    if (path.GetSegment(i) != mine.GetSegment(i))
      return false;
  return true;
}

VCM::CFilePath CMappingFolderItemNode::ChildPathOf(const VCM::CString& strName) const
{
  if (IsPlainName(strName))
  {
    VCM::CFilePath child(GetPath());
    child.Add(strName);
    return child;
  }
  VCM::CFilePath child;
  child.Parse(strName, L'/', false);
  child.Prepend(GetPath());
  return child;
}

} // namespace VWX
} // namespace KOLVEX
