/*
 * Registers itself as the stream compare tool for as long as it lives and builds panels on
 * request, each with two new sides over the same factory.
 */
#include "VWCCompareTool.h"

#include "VWCComparePanel.h"
#include "VWCGuiStreamData.h"

namespace KOLVEX {
namespace VWC {

CCompareTool::CCompareTool()
{
  VWX::InstallStreamCompareTool(this);
}

CCompareTool::~CCompareTool()
{
  VWX::RemoveStreamCompareTool(this);
}

VWX::IWndDetail* CCompareTool::MakeComparePanel(wxWindow* pParent, VWX::CPerspectivePtr perspective,
                                                VWX::CReposNodeFactory* pFactory, const VCM::CString& strLeft,
                                                const VCM::CString& strRight)
{
  CGuiStreamData* pLeft = new CGuiStreamData(pFactory);
  CGuiStreamData* pRight = new CGuiStreamData(pFactory);
  // The headers are set before the panel is built because its constructor copies them into the
  // header fields.
  pLeft->SetHeaderString(strLeft);
  pRight->SetHeaderString(strRight);
  return new CComparePanel(pParent, perspective, pLeft, pRight);
}

} // namespace VWC
} // namespace KOLVEX
