/*
 * Gives the tasks list base the data's my-tasks node, so pData must not be null.
 */
#include "VWXChangesetDlgMyTasksPg.h"

#include "VWXChangesetDlgData.h"

namespace KOLVEX {
namespace VWX {

CChangesetDlgMyTasksPg::CChangesetDlgMyTasksPg(wxWindow* pParent, CChangesetDlgData* pData)
  : CChangesetDlgTasksListPg(pParent, pData->GetMyTasksNode(), true)
{
}

} // namespace VWX
} // namespace KOLVEX
