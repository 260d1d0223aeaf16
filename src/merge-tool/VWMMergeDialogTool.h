#pragma once
// The merge dialog behind the client's merge-tool interface. One instance
// installs itself for as long as it lives; the program that links the
// client and this tool keeps one for its whole run.

#include "VWXMergeTool.h"

namespace KOLVEX {
namespace VWM {

class CMergeDialogTool : public VWX::IMergeTool
{
public:
  CMergeDialogTool();
  ~CMergeDialogTool() override;
  CMergeDialogTool(const CMergeDialogTool&) = delete;
  CMergeDialogTool& operator=(const CMergeDialogTool&) = delete;

  bool RunMergeDialog(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1,
                      VFH::CReadStream* pFile2, const VCM::CString& strResultPath,
                      const VDB::TMIMERecord& fileType, const VCM::CString& strTitle,
                      const VCM::CString& strFile1Header, const VCM::CString& strFile2Header,
                      bool bLargeToolbar) override;
  VWX::IMergePanel* CreateMergePanel(wxWindow* pParent) override;
};

} // namespace VWM
} // namespace KOLVEX
