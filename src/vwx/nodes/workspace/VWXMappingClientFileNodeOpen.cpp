/*
 * Opens a file that exists only on the local disk, either through the launch proxy's editor call
 * or as an editor window for display. Both ways hand over the local path itself, not a copy, and
 * take the file type from GetLocalType. A missing workspace or a database error costs only the
 * detected type and does not stop the opening.
 */
#include "VWXMappingClientFileNode.h"

#include "TDBDatabaseError.h"
#include "VRMConnectionProxyBase.h"
#include "VROOptionsConfig.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXEditor.h"

namespace KOLVEX {
namespace VWX {

VDB::TMIMERecord CMappingClientFileNode::GetLocalType() const
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  VCM::CString strType;
  try
  {
    const VRO::COptionsConfig options;
    if (workspace.IsOk())
      strType = workspace->GetDB()->GetMIMETypeOfFile(VCM::CFilePath(GetLocalPathText()),
                                                      options.ReadEntireFileOnAdd(), options.FileAddBinaryTolerance());
  }
  catch (const TDB::EDatabaseError&)
  {
    // Without the database the editor finds the type itself.
  }
  // The string is still empty here when there is no workspace or the database threw.
  return GetTypeRecord(strType);
}

void CMappingClientFileNode::OnOpen(CPerspectivePtr perspective, VRM::TEditorType nKind)
{
  VRM::CConnectionProxyBase* pProxy = GetLaunchProxy();
  const VCM::CString strLocal = GetLocalPathText();
  if (pProxy == nullptr || strLocal.empty())
    return;
  pProxy->RunEditor(perspective, strLocal, GetFileName(), GetLocalType(), true, nKind, GetTreeImage(false),
                    VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
}

IWndDetail* CMappingClientFileNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  // Without a workspace the window is still built, with a null connection.
  return new CEditor(perspective, workspace.IsOk() ? workspace->GetConnection() : nullptr, GetFileName(),
                     GetLocalPathText(), GetLocalType(), true, HasLargeToolbar(), VRW::TObjectRef<VRW::CWorkspace>(),
                     VCM::CFilePath(), nullptr);
}

} // namespace VWX
} // namespace KOLVEX
