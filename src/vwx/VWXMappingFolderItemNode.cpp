#include "VWXMappingFolderItemNode.h"

#include "KVXBaseException.h"
#include "VROReposViewProxy.h"
#include "VRMConnectionProxy.h"
#include "VRWWorkspace.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

unsigned int StreamOf(const CMappingNodeFactory* pFactory)
{
  if (pFactory == nullptr)
    return 0;
  const VRW::CWorkspacePtr& workspace = pFactory->GetWorkspace();
  return workspace.GetObject() != nullptr ? workspace->GetStreamID() : 0;
}

} // namespace

CMappingFolderItemNode::CMappingFolderItemNode(TNodeType nType, CMappingNodeFactory* pFactory,
                                               const VCM::CFilePath& path, EImageId nStateImage, EImageId nImage,
                                               unsigned int nStyle)
  : CFolderItemNode(nType, pFactory, path, StreamOf(pFactory), nStateImage, nImage, nStyle), m_bExistsOnClient(false),
    m_pMappingFactory(pFactory)
{
}

CMappingFolderItemNode::~CMappingFolderItemNode() = default;

bool CMappingFolderItemNode::ExistsOnServer() const
{
  return true;
}

bool CMappingFolderItemNode::ExistsOnClient() const
{
  return m_bExistsOnClient;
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
  if (workspace.GetObject() == nullptr)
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

} // namespace VWX
} // namespace KOLVEX
