/*
 * Registers the tool with VWX on construction and withdraws it on destruction, and opens the merge
 * user interface on request. A dialog run blocks until the modal frame closes, while a panel is
 * created under the given parent and returned at once.
 */
#include "VWMMergeDialogTool.h"

#include "VWMMergeFrame.h"
#include "VWMMergeHeaders.h"
#include "VWMResolveMergePanel.h"

namespace KOLVEX {
namespace VWM {

CMergeDialogTool::CMergeDialogTool()
{
  VWX::InstallMergeTool(this);
}

CMergeDialogTool::~CMergeDialogTool()
{
  VWX::RemoveMergeTool(this);
}

bool CMergeDialogTool::RunMergeDialog(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1,
                                      VFH::CReadStream* pFile2, const VCM::CString& strResultPath,
                                      const VDB::TMIMERecord& fileType, const VCM::CString& strTitle,
                                      const VCM::CString& strFile1Header, const VCM::CString& strFile2Header,
                                      bool bLargeToolbar)
{
  const CMergeHeaders headers(strTitle, strFile1Header, strFile2Header);
  CMergeFrame dialog(pParent, pBase, pFile1, pFile2, strResultPath, fileType, headers, bLargeToolbar);
  // The modal result is not used, since the frame closes with the same code whether or not it
  // saved; IsSaved must be read before the frame goes out of scope.
  dialog.ShowModal();
  return dialog.IsSaved();
}

VWX::IMergePanel* CMergeDialogTool::CreateMergePanel(wxWindow* pParent)
{
  return new CResolveMergePanel(pParent);
}

} // namespace VWM
} // namespace KOLVEX
