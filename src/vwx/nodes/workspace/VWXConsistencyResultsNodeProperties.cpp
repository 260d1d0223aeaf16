// The Properties command of the results node: one file type for the
// selected file rows, chosen in the file properties sheet.
#include "VWXConsistencyResultsNode.h"

#include "VRWWorkspace.h"
#include "VWXConsistencyResultFileNode.h"
#include "VWXFilePropSheet.h"
#include "VWXMainFrame.h"

namespace KOLVEX {
namespace VWX {

void CConsistencyResultsNode::ChangeFileTypes(const VCM::CArray<CNodePtr>& aNodes)
{
  VCM::CArray<CConsistencyResultFileNode*> aRows;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    const CConsistencyResultFileNodePtr row(aNodes[i]);
    if (static_cast<CConsistencyResultFileNode*>(row) != nullptr)
      aRows.Add(static_cast<CConsistencyResultFileNode*>(row));
  }
  if (aRows.GetCount() == 0)
    return;
  VCM::CString strName = aRows[0]->GetPath().GetLastItem();
  if (aRows.GetCount() > 1)
    strName += L", ...";
  VCM::CString strType = aRows[0]->GetFileType();
  for (int i = 1; i < aRows.GetCount(); ++i)
    if (aRows[i]->GetFileType() != strType)
    {
      strType.clear();
      break;
    }
  CFilePropSheet sheet(GetMainFrameWindow(), m_tWorkspace, strName, strType);
  if (sheet.RunPropertySheet() != wxID_OK)
    return;
  const VCM::CString strChosen = sheet.GetMIMEType();
  for (int i = 0; i < aRows.GetCount(); ++i)
    aRows[i]->SetFileType(strChosen);
  SetDirty(true);
}

} // namespace VWX
} // namespace KOLVEX
