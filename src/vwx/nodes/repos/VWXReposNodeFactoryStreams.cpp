#include "VWXReposNodeFactory.h"

#include "VWXMainFrame.h"
#include "VWXMoveStreamDlg.h"
#include "VWXPerspective.h"
#include "VWXStreamHierarchyNode.h"

#include <wx/defs.h>

namespace KOLVEX {
namespace VWX {

bool CReposNodeFactory::MoveStream(const VRO::TStream& stream)
{
  CMoveStreamDlg tDlg(GetMainFrameWindow(), GetReposView(), stream);
  return tDlg.ShowModal() == wxID_OK;
}

void CReposNodeFactory::ShowStreamHierarchy(CPerspectivePtr perspective)
{
  if (perspective)
    perspective->OpenWindow(static_cast<CNodePtr>(GetStreamHierarchyNode()), WND_LAUNCH_DEFAULT, 0);
}

} // namespace VWX
} // namespace KOLVEX
