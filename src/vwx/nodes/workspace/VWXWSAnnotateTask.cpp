#include "VWXWSAnnotateTask.h"

#include "KVXBaseException.h"
#include "VDBMIMERecord.h"
#include "VFHFileReadStream.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VWAFileData.h"
#include "VWAFileDataGeneratorHelperWS.h"
#include "VWXAnnotateHistoryNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXReposViewClone.h"
#include "VWXWSAnnotateLCSGenerator.h"
#include "VWXWindowTaskWorker.h"

namespace KOLVEX {
namespace VWX {

CWSAnnotateTask::CWSAnnotateTask(VRW::TObjectRef<VRW::CWorkspace> workspace, const TRequest& request)
  : m_tWorkspace(workspace), m_tRequest(request)
{
  MakeClone();
}

// The clone goes offline where it was made: the worker is deleted on the
// GUI thread, whether its completion ran or not.
CWSAnnotateTask::~CWSAnnotateTask()
{
  if (m_tClone.IsOk())
    m_tClone->GoOffline();
}

void CWSAnnotateTask::MakeClone()
{
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  VRO::CReposViewProxy* pView = pWorkspace != nullptr ? pWorkspace->GetReposViewProxy() : nullptr;
  m_pCloneView = CReposViewClone::Make(pView, pWorkspace != nullptr ? pWorkspace->GetConnection() : nullptr, m_tClone);
}

void CWSAnnotateTask::Run()
{
  try
  {
    m_pData = Build();
  }
  catch (const EBaseException&)
  {
    // A database or server fault is no annotation; the command says so.
    m_pData.reset();
  }
  if (VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject())
    pWorkspace->CloseThreadDB();
}

std::unique_ptr<VWA::CFileData> CWSAnnotateTask::Build()
{
  // Without a view of its own the server's part cannot be asked: the
  // generator would fall back on the workspace's, which is the GUI thread's.
  if (m_pCloneView == nullptr)
    return nullptr;
  CWSAnnotateLCSGenerator generator;
  generator.SetReposView(m_pCloneView);
  VDB::TMIMERecord type;
  if (generator.Generate(m_tWorkspace, m_tRequest.nFileID, m_tRequest.path, true, false, m_tRequest.bIgnoreWhitespace,
                         m_tRequest.bIgnoreCase, type))
    return nullptr;
  // A local file that cannot be opened reads as an empty text: its lines
  // are then none, whatever the revisions say.
  VFH::CFileReadStream stream;
  stream.Open(m_tRequest.strLocalPath, VFH::CFileReadStream::OPEN_TEXT);
  stream.SetEncoding(type.GetEncodingType(), VFH::encWide);
  VWA::CFileDataGeneratorHelperWS helper(m_tWorkspace, m_tRequest.nFileID, m_pCloneView);
  // A list the model refuses throws: it describes no annotation.
  return std::make_unique<VWA::CFileData>(&stream, generator.GetRevisions(), helper, m_tRequest.nTabSize);
}

std::unique_ptr<VWA::CFileData> CWSAnnotateTask::TakeData()
{
  return std::move(m_pData);
}

void CWSAnnotateTask::Start(CMappingFileNodePtr node, VRW::TObjectRef<VRW::CWorkspace> workspace,
                            CPerspectivePtr perspective, const TRequest& request)
{
  auto pTask = std::make_shared<CWSAnnotateTask>(workspace, request);
  RunTask(
    perspective.GetContainingWnd(), [pTask] { pTask->Run(); },
    [pTask, node, perspective, request] {
      std::unique_ptr<VWA::CFileData> pData = pTask->TakeData();
      CMappingNodeFactory* pFactory = node->GetMappingFactory();
      CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
      if (!pData || pRepos == nullptr)
      {
        CAnnotateHistoryNode::ReportFailure(request.path);
        return;
      }
      CAnnotateHistoryNodePtr annotate = pRepos->GetAnnotateHistoryNode(request.path, pData.release());
      perspective->OpenWindow(CNodePtr(annotate), WND_LAUNCH_DEFAULT, 0);
    });
}

} // namespace VWX
} // namespace KOLVEX
