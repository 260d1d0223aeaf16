#include "VWXWSFileHistoryNode.h"

#include "TDBDatabaseError.h"
#include "VDBFileRecord.h"
#include "VDBFileRevRecord.h"
#include "VDBIterator.h"
#include "VDBWSStreamRecord.h"
#include "VROFileHistoryEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"
#include "VROStreamEnum.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWSFileHistoryLocalRevNode.h"
#include "VWXNodeCallLog.h"

#include <algorithm>
#include <vector>

namespace KOLVEX {
namespace VWX {

CWSFileHistoryNode::CWSFileHistoryNode(CMappingNodeFactory* pFactory, const VCM::CFilePath& path, unsigned int nFileID,
                                       EImageId nImage)
  : CNode(NODE_TYPE_WS_FILE_HISTORY, pFactory, IMG_APPLICATION, IMG_APPLICATION, path.GetLastItem(),
          CNode::STYLE_CAN_OPEN),
    m_tPath(path), m_nFileID(nFileID), m_nFileImage(nImage)
{
  CNodeCallLog::Record(this, "CWSFileHistoryNode");
}

void CWSFileHistoryNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  CMappingNodeFactory* pFactory = dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
  const VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (!workspace.IsOk())
    return;
  AddNewerServerRevisions(*pFactory, workspace, aChildren);
  std::vector<VDB::TFileRevRecord> aRevisions;
  try
  {
    VDB::CIterator<VDB::TFileRevRecord> it(workspace->GetDB()->GetFileRevTable(), 0, nullptr);
    VDB::TFileRevRecord row;
    row.FileID = m_nFileID;
    it.SetKeyFilter(&row, 1, VDB::kftEqual);
    for (bool b = it.GetFirst(&row, false); b; b = it.GetNext(&row, false))
      aRevisions.push_back(row);
  }
  catch (const TDB::EDatabaseError&)
  {
    // An unreadable database lists nothing; the next refresh asks again.
    return;
  }
  // Newest first: local revisions count on their own, so time orders them
  // among the downloaded ones; within one second a local revision is the
  // newer, being made on what was downloaded.
  std::sort(aRevisions.begin(), aRevisions.end(), [](const VDB::TFileRevRecord& a, const VDB::TFileRevRecord& b) {
    if (a.Time != b.Time)
      return a.Time > b.Time;
    if (a.Type != b.Type)
      return a.Type == VDB::TFileRevRecord::TYPE_LOCAL;
    return a.Revision > b.Revision;
  });
  for (const VDB::TFileRevRecord& revision : aRevisions)
    aChildren.Add(CNodePtr(pFactory->GetFileHistoryLocalRevNode(revision, m_tPath)));
}

// The server's revisions of the file in the workspace's stream that are
// newer than the one the workspace holds come first, as the stream's
// history rows; offline, or for a file the workspace never got, none.
void CWSFileHistoryNode::AddNewerServerRevisions(CMappingNodeFactory& factory, const VRW::CWorkspacePtr& workspace,
                                                 VCM::CArray<CNodePtr>& aChildren)
{
  CReposNodeFactory* pRepos = factory.GetReposFactory();
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
    return;
  VDB::TFileRecord file;
  VDB::TWSStreamRecord record;
  unsigned int nKey = 0;
  unsigned int nBase = 0;
  VRO::TStream stream;
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  try
  {
    file.FileID = m_nFileID;
    VDB::CIterator<VDB::TFileRecord> it(workspace->GetDB()->GetFileTable(), 0, nullptr);
    if (!it.GetEqual(&file, false) || !workspace->GetDB()->GetStreamRecord(1, record) ||
        file.FindStreamInfo(record, nKey, nBase) < 0)
      return;
  }
  catch (const TDB::EDatabaseError&)
  {
    return;
  }
  if (pStreams == nullptr || !pStreams->GetByID(workspace->GetStreamID(), stream))
    return;
  CStreamNodePtr streamNode = pRepos->GetStreamNode(stream);
  CStreamNode* pStreamNode = static_cast<CStreamNode*>(streamNode);
  CStreamNodeFactory* pStreamFactory = pStreamNode != nullptr ? pStreamNode->GetStreamFactory() : nullptr;
  if (pStreamFactory == nullptr)
    return;
  VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> history =
    view->GetFileHistoryEnum(pStreamFactory->GetStream().nID, file.FileID, 0);
  if (!history.IsOk())
    return;
  VRO::THistoryItem entry;
  unsigned int nPosition = 0;
  for (bool b = history->GetFirst(entry, nPosition); b; b = history->GetNext(entry, nPosition))
  {
    if (entry.nStreamID != pStreamFactory->GetStream().nID || (entry.nKind == 1 && entry.nRevision <= nBase))
      break;
    CNodePtr row = pStreamFactory->GetFileHistoryItemNode(entry, file.FileID, m_tPath);
    if (row)
      aChildren.Add(row);
  }
  history->Release();
}

int CWSFileHistoryNode::GetListColCount() const
{
  return 4;
}

VCM::CString CWSFileHistoryNode::GetListColHeader(int nColumn) const
{
  static const wchar_t* const s_aHeaders[] = {L"Revision", L"Kind", L"Date", L"Size"};
  return nColumn >= 0 && nColumn < 4 ? VCM::CString(s_aHeaders[nColumn]) : VCM::CString();
}

} // namespace VWX
} // namespace KOLVEX
