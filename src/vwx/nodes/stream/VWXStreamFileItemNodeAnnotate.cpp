// The annotated history of a stream file: the server's annotation of its
// command revision, the change details from the repository, made on a task.

#include "VWXStreamFileItemNode.h"

#include "VROMIMEAppConfig.h"
#include "VROMIMEAppFilter.h"
#include "VROReposViewProxy.h"
#include "VWAFileData.h"
#include "VWXAnnotateHistoryNode.h"
#include "VWXApplication.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamAnnotateTask.h"
#include "VWXWindowTaskWorker.h"

#include <memory>

namespace KOLVEX {
namespace VWX {

// The file type's settings and the file's places are read here; the
// server's annotation, the revision's text and the model are the task's
// (VWXStreamAnnotateTask.cpp). The completion opens the window, unless the
// perspective's window is gone by then: the model then goes with the task.
void CStreamFileItemNode::OnFileShowAnnotatedHistory(CPerspectivePtr perspective)
{
  CReposNodeFactory* pRepos = GetReposFactory();
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  CApplication* pApp = CApplication::GetInstance();
  CStreamAnnotateTask::TRequest request;
  request.nStreamID = GetStreamID();
  request.nFileID = GetFileID();
  request.nRevision = GetCommandRevision();
  request.path = GetPath();
  if (pApp != nullptr && pApp->GetTempDirPath() != CApplicationBase::TEMP_DIR_ERROR)
    request.strTempDir = pApp->GetTempDirPath();
  if (pProxy == nullptr || !perspective || request.nRevision == 0)
  {
    CAnnotateHistoryNode::ReportFailure(request.path);
    return;
  }
  VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter key;
  config.GetMIMEFilterFromType(VCM::CString(), request.path.GetLastItem(), key);
  request.bIgnoreWhitespace = config.IgnoreMIMEWhitespace(key);
  request.bIgnoreCase = config.IgnoreMIMECase(key);
  request.nTabSize = config.GetMIMETabSize(key);
  auto pTask = std::make_shared<CStreamAnnotateTask>(pProxy, request);
  // The completion holds the node, and the mark goes with the completion
  // whether it runs or is dropped, both on the GUI thread.
  const CNodePtr self(this);
  m_bAnnotating = true;
  const std::shared_ptr<void> running(
    nullptr, [self](void*) { static_cast<CStreamFileItemNode*>(self.operator->())->m_bAnnotating = false; });
  RunTask(
    perspective.GetContainingWnd(), [pTask] { pTask->Run(); },
    [pTask, self, running, perspective, path = request.path] {
      std::unique_ptr<VWA::CFileData> pData = pTask->TakeData();
      CReposNodeFactory* pFactory = static_cast<CStreamFileItemNode*>(self.operator->())->GetReposFactory();
      if (!pData || pFactory == nullptr)
      {
        CAnnotateHistoryNode::ReportFailure(path);
        return;
      }
      CAnnotateHistoryNodePtr node = pFactory->GetAnnotateHistoryNode(path, pData.release());
      perspective->OpenWindow(CNodePtr(node), WND_LAUNCH_DEFAULT, 0);
    });
}

} // namespace VWX
} // namespace KOLVEX
