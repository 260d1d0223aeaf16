#include "VWXStreamCompareNode.h"

#include "KVXBaseException.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamCompareTool.h"
#include "VWXWndDetail.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_STREAM_COMPARE = static_cast<EImageId>(114);
const wchar_t CHANGESET_MARK = L'^';

} // namespace

CStreamCompareNode::CStreamCompareNode(CReposNodeFactory* pFactory, const VCM::CString& strFirst, const VCM::CString& strSecond)
  : CNode(NODE_TYPE_STREAM_COMPARE, pFactory, IMG_STREAM_COMPARE, IMG_STREAM_COMPARE, VCM::CString(L"Stream Comparer"),
          STYLE_CAN_OPEN),
    m_pReposFactory(pFactory), m_strFirst(strFirst), m_strSecond(strSecond)
{
}

void CStreamCompareNode::OpenCompareWith(CReposNodeFactory* pFactory, CPerspectivePtr perspective,
                                         unsigned int nStreamID, const VCM::CFilePath& folder)
{
  VRO::CReposViewProxy* pProxy = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  if (pProxy == nullptr || !perspective)
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view;
  try
  {
    view = pProxy->GetReposViewOnline();
  }
  catch (const EBaseException&)
  {
    return;
  }
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return;
  VCM::CString strFirst = pStreams->GetPathFromID(nStreamID, false);
  if (strFirst.empty())
    return;
  if (!folder.IsEmpty())
  {
    const VCM::CString strFolder = folder.GeneratePath(L'/', false);
    if (RefusesFolder(strFolder, perspective.GetContainingWnd()))
      return;
    strFirst = VCM::CString(wxString::Format(L"%s%c%s", static_cast<const wxString&>(strFirst), wchar_t(96),
                                             static_cast<const wxString&>(strFolder)));
  }
  CStreamCompareNodePtr node = pFactory->GetStreamCompareNode(strFirst, VCM::CString());
  perspective->OpenWindow(CNodePtr(node), WND_LAUNCH_DEFAULT, 0);
}

bool CStreamCompareNode::RefusesFolder(const VCM::CString& strFolder, wxWindow* pParent)
{
  if (strFolder.find(CHANGESET_MARK) == VCM::CString::npos)
    return false;
  VCM::CString strMessage;
  strMessage.DoFormatUnicode(L"The folder '%s' cannot be compared: a compare side reads the '^' in its name as the "
                             L"start of a changeset.",
                             strFolder.wc_str());
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(strMessage, wxOK | wxICON_EXCLAMATION | wxCENTRE, pParent, VCM::CString(), VCM::CString());
  return true;
}

int32_t CStreamCompareNode::GetDisplayWndType()
{
  return IWndDetail::WND_TYPE_STREAM_COMPARE;
}

// A new panel at every call, each side starting from the node's text.
IWndDetail* CStreamCompareNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  IStreamCompareTool* pTool = StreamCompareTool();
  if (!perspective || pTool == nullptr)
    return nullptr;
  return pTool->MakeComparePanel(perspective.GetContainingWnd(), perspective, m_pReposFactory, m_strFirst,
                                 m_strSecond);
}

} // namespace VWX
} // namespace KOLVEX
