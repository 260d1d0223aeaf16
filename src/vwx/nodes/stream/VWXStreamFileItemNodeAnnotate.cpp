// The annotated history of a stream file: the server's annotation of its
// command revision, the change details from the repository.

#include "VWXStreamFileItemNode.h"

#include "KVXBaseException.h"
#include "VFHFileReadStream.h"
#include "VROAnnotateState.h"
#include "VROMIMEAppConfig.h"
#include "VROMIMEAppFilter.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWAFileData.h"
#include "VWAFileDataGeneratorHelperRepos.h"
#include "VWXAnnotateHistoryNode.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"

#include <memory>

namespace KOLVEX {
namespace VWX {

void CStreamFileItemNode::OnFileShowAnnotatedHistory(CPerspectivePtr perspective)
{
  std::unique_ptr<VWA::CFileData> pData = MakeAnnotation();
  CReposNodeFactory* pRepos = GetReposFactory();
  if (!pData || pRepos == nullptr || !perspective)
  {
    CAnnotateHistoryNode::ReportFailure(GetPath());
    return;
  }
  CAnnotateHistoryNodePtr node = pRepos->GetAnnotateHistoryNode(GetPath(), pData.release());
  perspective->OpenWindow(CNodePtr(node), WND_LAUNCH_DEFAULT, 0);
}

// Lines compared, and tabs shown, as the file type's settings say; a list
// the server answered that cannot describe the revisions is no annotation.
std::unique_ptr<VWA::CFileData> CStreamFileItemNode::MakeAnnotation()
{
  CReposNodeFactory* pRepos = GetReposFactory();
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  const uint32_t nRevision = GetCommandRevision();
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk() || nRevision == 0)
    return nullptr;
  VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter key;
  config.GetMIMEFilterFromType(VCM::CString(), GetPath().GetLastItem(), key);
  VRO::CAnnotateState* pState = view->GetAnnotateState();
  if (pState == nullptr || pState->Initialise(GetFileID(), GetStreamID(), nRevision, true,
                                              config.IgnoreMIMEWhitespace(key), config.IgnoreMIMECase(key)))
    return nullptr;
  VCM::CString strLocal;
  VDB::TMIMERecord type;
  if (!FetchCopy(false, strLocal, type) || type.GetEncodingType() == VFH::encBinary)
    return nullptr;
  VFH::CFileReadStream stream;
  if (!stream.Open(strLocal, VFH::CFileReadStream::OPEN_TEXT))
    return nullptr;
  stream.SetEncoding(type.GetEncodingType(), VFH::encWide);
  VWA::CFileDataGeneratorHelperRepos source(pProxy);
  try
  {
    return std::make_unique<VWA::CFileData>(&stream, pState->GetRevisions(), source, config.GetMIMETabSize(key));
  }
  catch (const EBaseException&)
  {
    return nullptr;
  }
}

} // namespace VWX
} // namespace KOLVEX
