/*
 * Lists the revisions of one workspace file as the children of a node that can be opened. A
 * refresh takes the workspace from the node factory, reads the file's rows from the workspace
 * database, sorts them and then has the same factory make one child for each row. The column
 * methods give the headers of the list.
 */
#include "VWXWSFileHistoryNode.h"

#include "TDBDatabaseError.h"
#include "VDBFileRevRecord.h"
#include "VDBIterator.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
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
  // Without a factory, or with one of another kind, the workspace handle stays empty and no child
  // is listed.
  CMappingNodeFactory* pFactory = dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
  const VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (!workspace.IsOk())
    return;
  // The rows are gathered first and the children added after the read has ended, so an error
  // midway adds no partial list.
  std::vector<VDB::TFileRevRecord> aRevisions;
  try
  {
    VDB::CIterator<VDB::TFileRevRecord> it(workspace->GetDB()->GetFileRevTable(), 0, nullptr);
    VDB::TFileRevRecord row;
    // The row first carries the file ID as the key, then receives each record found.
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
    // At equal times local revision 2 comes before downloaded revision 7; between two of the same
    // type, 7 comes before 2.
    if (a.Type != b.Type)
      return a.Type == VDB::TFileRevRecord::TYPE_LOCAL;
    return a.Revision > b.Revision;
  });
  for (const VDB::TFileRevRecord& revision : aRevisions)
    aChildren.Add(CNodePtr(pFactory->GetFileHistoryLocalRevNode(revision, m_tPath)));
}

int CWSFileHistoryNode::GetListColCount() const
{
  return 4;
}

VCM::CString CWSFileHistoryNode::GetListColHeader(int nColumn) const
{
  static const wchar_t* const s_aHeaders[] = {L"Revision", L"Kind", L"Date", L"Size"};
  // The bound, the header array and GetListColCount must change together; a column outside 0 to 3
  // gets an empty header.
  return nColumn >= 0 && nColumn < 4 ? VCM::CString(s_aHeaders[nColumn]) : VCM::CString();
}

} // namespace VWX
} // namespace KOLVEX
