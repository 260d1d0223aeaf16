// The annotated history of a controlled file.

#include "VWXMappingFileNode.h"

#include "VROMIMEAppConfig.h"
#include "VROMIMEAppFilter.h"
#include "VRWWorkspace.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWSAnnotateTask.h"

namespace KOLVEX {
namespace VWX {

// The file type's settings are read here; the list, the model and every
// server call are the task's (VWXWSAnnotateTask.cpp).
void CMappingFileNode::OnShowAnnotatedHistory(CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!workspace.IsOk() || pFactory == nullptr || pFactory->GetReposFactory() == nullptr || !perspective)
    return;
  VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter key;
  config.GetMIMEFilterFromType(VCM::CString(), GetPath().GetLastItem(), key);
  CWSAnnotateTask::TRequest request;
  request.nFileID = m_tFile.nID;
  request.path = GetPath();
  request.strLocalPath = GetLocalPathText();
  request.bIgnoreWhitespace = config.IgnoreMIMEWhitespace(key);
  request.bIgnoreCase = config.IgnoreMIMECase(key);
  request.nTabSize = config.GetMIMETabSize(key);
  CWSAnnotateTask::Start(CMappingFileNodePtr(this), workspace, perspective, request);
}

} // namespace VWX
} // namespace KOLVEX
