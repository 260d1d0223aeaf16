#include "VWXStreamAnnotateTask.h"

#include "KVXBaseException.h"
#include "VDBMIMERecord.h"
#include "VFHFileReadStream.h"
#include "VROAnnotateState.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWAFileData.h"
#include "VWAFileDataGeneratorHelperRepos.h"
#include "VWXReposViewClone.h"

namespace KOLVEX {
namespace VWX {

CStreamAnnotateTask::CStreamAnnotateTask(VRO::CReposViewProxy* pView, const TRequest& request)
  : m_tRequest(request),
    m_pCloneView(CReposViewClone::Make(pView, pView != nullptr ? pView->GetProxy() : nullptr, m_tClone))
{
}

// The clone goes offline where it was made: the task's record is freed on
// the GUI thread, whether its completion ran or not.
CStreamAnnotateTask::~CStreamAnnotateTask()
{
  if (m_tClone.IsOk())
    m_tClone->GoOffline();
}

void CStreamAnnotateTask::Run()
{
  try
  {
    m_pData = Build();
  }
  catch (const EBaseException&)
  {
    // A server fault, or a list the model refuses, is no annotation; the
    // command says so.
    m_pData.reset();
  }
}

// Lines compared, and tabs shown, as the file type's settings say.
std::unique_ptr<VWA::CFileData> CStreamAnnotateTask::Build()
{
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    m_pCloneView != nullptr ? m_pCloneView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk() || m_tRequest.nRevision == 0 || m_tRequest.strTempDir.empty())
    return nullptr;
  VRO::CAnnotateState* pState = view->GetAnnotateState();
  if (pState == nullptr || pState->Initialise(m_tRequest.nFileID, m_tRequest.nStreamID, m_tRequest.nRevision, true,
                                              m_tRequest.bIgnoreWhitespace, m_tRequest.bIgnoreCase))
    return nullptr;
  VCM::CString strLocal;
  VDB::TMIMERecord type;
  if (!view->GetFileRevisionFile(m_tRequest.nStreamID, m_tRequest.nFileID, m_tRequest.nRevision, m_tRequest.path,
                                 strLocal, m_tRequest.strTempDir, type, false) ||
      type.GetEncodingType() == VFH::encBinary)
    return nullptr;
  VFH::CFileReadStream stream;
  if (!stream.Open(strLocal, VFH::CFileReadStream::OPEN_TEXT))
    return nullptr;
  stream.SetEncoding(type.GetEncodingType(), VFH::encWide);
  VWA::CFileDataGeneratorHelperRepos source(m_pCloneView);
  return std::make_unique<VWA::CFileData>(&stream, pState->GetRevisions(), source, m_tRequest.nTabSize);
}

std::unique_ptr<VWA::CFileData> CStreamAnnotateTask::TakeData()
{
  return std::move(m_pData);
}

} // namespace VWX
} // namespace KOLVEX
