// The Properties command of a controlled file.

#include "VWXMappingFileNode.h"

#include "VRWWorkspace.h"
#include "VWXFilePropSheet.h"
#include "VWXLocalFileRevision.h"
#include "VWXMainFrame.h"
#include "VWXMappingNodeFactory.h"

namespace KOLVEX {
namespace VWX {

void CMappingFileNode::OnEditProperties()
{
  VRW::CWorkspacePtr workspace = GetWorkspace();
  VDB::TFileRecord file;
  VDB::TFileRevRecord revision;
  if (!workspace.IsOk() || !CLocalFileRevision::Find(*workspace->GetDB(), m_tFile.nID, file, revision))
    return;
  // The revision's type is the file record's: the revision records keep
  // none of their own.
  m_tFile.strMIMEType = file.MIMEType;
  CFilePropSheet sheet(GetMainFrameWindow(), workspace, GetPath(), m_tFile, false);
  // The sheet holds the workspace while it runs; the node lets its own
  // handle go.
  workspace = VRW::CWorkspacePtr();
  if (sheet.RunPropertySheet() == wxID_OK && GetMappingFactory() != nullptr)
    GetMappingFactory()->RefreshParentNodes(CNodePtr(this));
}

} // namespace VWX
} // namespace KOLVEX
