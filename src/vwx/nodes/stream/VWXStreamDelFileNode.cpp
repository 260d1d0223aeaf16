#include "VWXStreamDelFileNode.h"

#include "VROFileRevn.h"
#include "VROFileRevnEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_DELETED_FILE = static_cast<EImageId>(15);

} // namespace

CStreamDelFileNode::CStreamDelFileNode(CStreamNodeFactory* pFactory, const VRO::TDeletedFile& record,
                                       const VCM::CFilePath& path)
  : CStreamFileItemNode(NODE_TYPE_STREAM_DEL_FILE, pFactory, path, IMG_DELETED_FILE, STYLE_TREE_LEAF | STYLE_CAN_OPEN),
    m_tFile(record)
{
}

CStreamDelFileNode::~CStreamDelFileNode() = default;

void CStreamDelFileNode::SetRecord(const VRO::TDeletedFile& record)
{
  m_tFile = record;
  m_nHeadRevision = 0;
}

bool CStreamDelFileNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  return HandleFileCommand(nCommand, perspective);
}

// As the live file's, without Unlock and Properties; the annotated history
// is of its last revision that held text.
bool CStreamDelFileNode::OnTreeUpdateUI(unsigned int nCommand)
{
  return AnswersFileCommand(nCommand);
}

void CStreamDelFileNode::PopulateTreeMenu(CCommonMenu& menu)
{
  PopulateFileMenu(menu, false);
}

VCM::CString CStreamDelFileNode::GetNameColTxt()
{
  return m_tFile.strName;
}

uint32_t CStreamDelFileNode::GetHeadRevision()
{
  if (m_nHeadRevision != 0)
    return m_nHeadRevision;
  CReposNodeFactory* pRepos = GetReposFactory();
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
    return 0;
  VRW::TObjectInvokeRef<VRO::CFileRevnEnum> revisions = view->GetFileRevnEnum(GetStreamID(), m_tFile.nID, false);
  if (!revisions.IsOk())
    return 0;
  // The highest number, whatever order the enumeration keeps.
  VRO::TFileRevn revision;
  unsigned int nPosition = 0;
  for (bool b = revisions->GetFirst(revision, nPosition); b; b = revisions->GetNext(revision, nPosition))
    m_nHeadRevision = std::max(m_nHeadRevision, revision.nID);
  revisions->Release();
  return m_nHeadRevision;
}

} // namespace VWX
} // namespace KOLVEX
