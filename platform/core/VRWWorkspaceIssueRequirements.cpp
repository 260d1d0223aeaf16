// Whether the workspace's active issues already meet its stream's issue
// requirements, so that a checkout need not ask for issues.
#include "VRWWorkspace.h"

#include "KVXBaseException.h"
#include "VROIssuePermissionEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROUserIssueEnum.h"

#include <set>

namespace KOLVEX {
namespace VRW {

// Gathers the types of the issues active in this workspace, then looks for one of them among the
// types the stream requires. The online view is asked only if there is an active issue, and an
// exception while reading the requirements counts as no match.
bool CWorkspace::HasRequiredIssueType()
{
  if (m_pReposView == nullptr)
    return false;
  VRO::CUserIssueEnum issues(m_pReposView->GetConnectionID(), m_pReposView->GetReposID());
  if (!issues.Initialise(GetWorkspaceID()))
    return false;
  std::set<uint32_t> setActive;
  VRO::TUserIssue issue;
  unsigned int nPosition = 0;
  for (bool b = issues.GetFirst(issue, nPosition); b; b = issues.GetNext(issue, nPosition))
    if (issue.nMappingId == GetWorkspaceID())
      setActive.insert(issue.nTypeId);
  if (setActive.empty())
    return false;
  TObjectInvokeRef<VRO::CReposView> view = OnlineView();
  if (!view.IsOk())
    return false;
  try
  {
    TObjectInvokeRef<VRO::CIssuePermissionEnum> requirements = view->GetIssuePermissionEnum();
    if (!requirements.IsOk())
      return false;
    VCM::CArray<uint32_t> aRequired;
    const bool bRead = requirements->GetRequiredTypes(GetStreamID(), aRequired);
    requirements->Release();
    // One match is enough: active types 3 and 5 against required 5 and 9 give true. A requirement
    // list that is empty or could not be read gives false.
    for (int i = 0; bRead && i < aRequired.GetCount(); ++i)
      if (setActive.count(aRequired[i]) != 0)
        return true;
  }
  catch (const EBaseException&)
  {
  }
  return false;
}

} // namespace VRW
} // namespace KOLVEX
