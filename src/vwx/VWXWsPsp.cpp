/*
 * Passes the workspace kind and the given name to the base perspective and keeps the workspace's
 * handle.
 */
#include "VWXWsPsp.h"

#include "VWXImageFactory.h"
#include "VWXPspType.h"

namespace KOLVEX {
namespace VWX {

CWsPsp::CWsPsp(CMappingFolderNodePtr workspace, const VCM::CString& strName)
  : CPerspective(PSP_WORKSPACE, strName, IMG_APPLICATION, 0), m_tWorkspace(workspace)
{
}

} // namespace VWX
} // namespace KOLVEX
