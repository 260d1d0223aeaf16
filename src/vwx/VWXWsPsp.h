#pragma once
// The perspective of one workspace. What stands here is what the main
// window's workspace selector asks of it: its kind and its workspace; its
// windows come with the workspace views.

#include "VWXMappingFolderNodePtr.h"
#include "VWXPerspective.h"

namespace KOLVEX {
namespace VWX {

class CWsPsp : public CPerspective
{
public:
  CWsPsp(CMappingFolderNodePtr workspace, const VCM::CString& strName);

  CMappingFolderNodePtr GetWorkspace() const { return m_tWorkspace; }

private:
  CMappingFolderNodePtr m_tWorkspace;
};

} // namespace VWX
} // namespace KOLVEX
