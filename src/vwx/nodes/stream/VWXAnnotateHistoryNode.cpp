#include "VWXAnnotateHistoryNode.h"

#include "VCMShortPath.h"
#include "VWAFileData.h"
#include "VWXAnnotateTool.h"
#include "VWXWndDetail.h"
#include "VWXMainFrame.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CAnnotateHistoryNode::CAnnotateHistoryNode(CReposNodeFactory* pFactory, const VCM::CFilePath& path, const VWA::CFileData* pFileData)
  : CNode(NODE_TYPE_ANNOTATE_HISTORY, pFactory, IMG_APPLICATION, IMG_APPLICATION, L"Kolvex Annotate", STYLE_CAN_OPEN),
    m_tPath(path), m_pFileData(pFileData), m_pRepos(pFactory)
{
}

CAnnotateHistoryNode::~CAnnotateHistoryNode()
{
  delete m_pFileData;
}

void CAnnotateHistoryNode::ReportFailure(const VCM::CFilePath& path)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayErrorMsg(
      wxString::Format(L"Failed to show annotated history for file '%s'. Unable to generate annotation data.",
                       static_cast<const wxString&>(path.GeneratePath())),
      false);
}

int32_t CAnnotateHistoryNode::GetDisplayWndType()
{
  return IWndDetail::WND_TYPE_ANNOTATE;
}

IWndDetail* CAnnotateHistoryNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  if (m_pFileData == nullptr)
    return nullptr;
  const VCM::CString strShort = VCM::GetShortPath(m_tPath.GeneratePath(), 50, L'/');
  SetNodeName(VCM::CString(wxString::Format(L"Kolvex Annotate - [%s]", static_cast<const wxString&>(strShort))));
  IAnnotateTool* pTool = AnnotateTool();
  CFrameBase* pFrame = GetMainFrameBase();
  if (pTool == nullptr)
  {
    // A program without the tool keeps the model: the node frees it.
    if (pFrame != nullptr)
      pFrame->DisplayErrorMsg(L"The annotate window is not available in this program.", false);
    return nullptr;
  }
  const bool bBig = pFrame != nullptr && pFrame->GetToolbarStatus() == 1;
  IWndDetail* pWnd = pTool->MakeAnnotateFrame(perspective.GetContainingWnd(), perspective, m_pFileData, bBig,
                                              m_pRepos);
  m_pFileData = nullptr;
  return pWnd;
}

} // namespace VWX
} // namespace KOLVEX
