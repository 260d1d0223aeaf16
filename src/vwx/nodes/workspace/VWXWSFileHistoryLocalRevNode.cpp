#include "VWXWSFileHistoryLocalRevNode.h"

#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

#include <wx/datetime.h>

namespace KOLVEX {
namespace VWX {

CWSFileHistoryLocalRevNode::CWSFileHistoryLocalRevNode(CMappingNodeFactory* pFactory,
                                                       const VDB::TFileRevRecord& revision, const VCM::CFilePath& path)
  : CNode(NODE_TYPE_WS_FILE_HISTORY_LOCAL_REV, pFactory, IMG_APPLICATION, IMG_APPLICATION, path.GetLastItem(),
          CNode::STYLE_TREE_LEAF),
    m_tRevision(revision), m_tPath(path)
{
  CNodeCallLog::Record(this, "CWSFileHistoryLocalRevNode");
}

VCM::CString CWSFileHistoryLocalRevNode::GetTreeTxt() const
{
  return VCM::CString(wxString::Format(L"Revision %u", m_tRevision.Revision));
}

VCM::CString CWSFileHistoryLocalRevNode::GetListColTxt(int nColumn)
{
  switch (nColumn)
  {
  case 0:
    return GetTreeTxt();
  case 1:
    return m_tRevision.Type == VDB::TFileRevRecord::TYPE_LOCAL ? L"Local" : L"Downloaded";
  case 2:
    return m_tRevision.Time == 0 ? VCM::CString()
                                 : VCM::CString(wxDateTime(static_cast<time_t>(m_tRevision.Time))
                                                  .Format(L"%Y-%m-%d %H:%M:%S", wxDateTime::Local));
  case 3:
    return VCM::CString(wxString::Format(L"%u bytes", m_tRevision.Size));
  default:
    return VCM::CString();
  }
}

} // namespace VWX
} // namespace KOLVEX
