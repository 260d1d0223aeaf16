// The annotated history of a controlled file.

#include "VWXMappingFileNode.h"

#include "KVXBaseException.h"
#include "VDBMIMERecord.h"
#include "VFHFileReadStream.h"
#include "VROMIMEAppConfig.h"
#include "VROMIMEAppFilter.h"
#include "VRWWorkspace.h"
#include "VWAFileData.h"
#include "VWAFileDataGeneratorHelperWS.h"
#include "VWXAnnotateHistoryNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXWSAnnotateLCSGenerator.h"

#include <memory>

namespace KOLVEX {
namespace VWX {

void CMappingFileNode::OnShowAnnotatedHistory(CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  if (!workspace.IsOk() || pRepos == nullptr || !perspective)
    return;
  CWSAnnotateLCSGenerator generator;
  VDB::TMIMERecord type;
  VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter key;
  config.GetMIMEFilterFromType(VCM::CString(), GetPath().GetLastItem(), key);
  const bool bIgnoreCase = config.IgnoreMIMECase(key);
  const bool bIgnoreWhitespace = config.IgnoreMIMEWhitespace(key);
  if (generator.Generate(workspace, m_tFile.nID, GetPath(), true, false, bIgnoreWhitespace, bIgnoreCase, type))
  {
    CAnnotateHistoryNode::ReportFailure(GetPath());
    return;
  }
  // A local file that cannot be opened reads as an empty text: its lines
  // are then none, whatever the revisions say.
  VFH::CFileReadStream stream;
  stream.Open(GetLocalPathText(), VFH::CFileReadStream::OPEN_TEXT);
  stream.SetEncoding(type.GetEncodingType(), VFH::encWide);
  const int nTabSize = config.GetMIMETabSize(key);
  VWA::CFileDataGeneratorHelperWS helper(workspace, m_tFile.nID);
  std::unique_ptr<VWA::CFileData> pData;
  try
  {
    pData = std::make_unique<VWA::CFileData>(&stream, generator.GetRevisions(), helper, nTabSize);
  }
  catch (const EBaseException&)
  {
    // A list the model refuses describes no annotation.
    CAnnotateHistoryNode::ReportFailure(GetPath());
    return;
  }
  CAnnotateHistoryNodePtr node = pRepos->GetAnnotateHistoryNode(GetPath(), pData.release());
  perspective->OpenWindow(CNodePtr(node), WND_LAUNCH_DEFAULT, 0);
}

} // namespace VWX
} // namespace KOLVEX
