/*
 * Builds the caption from the task's name once: a task "Login" gives "Releases including task
 * 'Login'", and another task needs a Rename.
 */
#include "VWXStreamTypeReleasesNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamTypeReleasesNode::CStreamTypeReleasesNode(CReposNodeFactory* pFactory, const VRO::TStreamData& task)
  : TRecordNode<VRO::TStreamData>(NODE_TYPE_STREAM_TYPE_RELEASES, pFactory, task,
                                  VCM::CString(wxString::Format(L"Releases including task '%s'", task.strName.wc_str())),
                                  STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
