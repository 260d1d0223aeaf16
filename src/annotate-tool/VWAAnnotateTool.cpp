/*
 * Ties the annotate window to the client: construction installs the object, destruction removes
 * it, and each MakeAnnotateFrame call in between creates a new frame, passing its arguments on
 * unchanged.
 */
#include "VWAAnnotateTool.h"

#include "VWAFrameKolvexAnnotate.h"

namespace KOLVEX {
namespace VWA {

CAnnotateTool::CAnnotateTool()
{
  VWX::InstallAnnotateTool(this);
}

CAnnotateTool::~CAnnotateTool()
{
  VWX::RemoveAnnotateTool(this);
}

VWX::IWndDetail* CAnnotateTool::MakeAnnotateFrame(wxWindow* pParent, VWX::CPerspectivePtr perspective,
                                                  const CFileData* pData, bool bBigToolbar,
                                                  VWX::CReposNodeFactory* pFactory)
{
  return new CFrameKolvexAnnotate(pParent, perspective, pData, bBigToolbar, pFactory);
}

} // namespace VWA
} // namespace KOLVEX
