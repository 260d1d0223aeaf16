#include "VWXSavableListCtrl.h"

#include "KVXBaseException.h"
#include "VFHFileWriteStream.h"
#include "VWXFrame.h"

#include <wx/filedlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

void ShowWarning(const VCM::CString& strText)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->DisplayWarningMsg(strText);
}

} // namespace

CSavableListCtrl::CSavableListCtrl(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize,
                                   long nStyle, const wxValidator& tValidator, const VCM::CString& strName,
                                   unsigned int nFlags)
  : m_nFlags(nFlags)
{
  Create(pParent, nId, tPosition, tSize, nStyle, tValidator, strName);
  if ((m_nFlags & FLAG_HIDDEN) != 0)
    Hide();
}

void CSavableListCtrl::AppendQuotedCell(VCM::CString& strLine, const wxString& strCell)
{
  strLine += L'"';
  if (strCell.find(L'"') == wxString::npos)
    strLine += strCell;
  else
  {
    for (wxString::const_iterator it = strCell.begin(); it != strCell.end(); ++it)
    {
      if (*it == L'"')
        strLine += L'"';
      strLine += *it;
    }
  }
  strLine += L'"';
}

// A cell the control cannot give contributes nothing but its separator. A
// virtual list holds no texts of its own: asked cell by cell, the toolkit
// would fetch the whole row from the callbacks for every cell, so its texts
// come from the text callback directly, once per cell.
bool CSavableListCtrl::GetLineTxt(int nRow, VCM::CString& strLine)
{
  strLine.clear();
  const int nColumns = GetColumnCount();
  const bool bVirtual = IsVirtual();
  const bool bRowExists = nRow >= 0 && nRow < GetItemCount();
  wxListItem tItem;
  for (int nCol = 0; nCol < nColumns; ++nCol)
  {
    if (nCol > 0)
      strLine += L',';
    if (bVirtual)
    {
      if (bRowExists)
        AppendQuotedCell(strLine, OnGetItemText(nRow, nCol));
      continue;
    }
    tItem.SetId(nRow);
    tItem.SetColumn(nCol);
    tItem.SetMask(wxLIST_MASK_TEXT);
    if (bRowExists && GetItem(tItem))
      AppendQuotedCell(strLine, tItem.GetText());
  }
  return true;
}

bool CSavableListCtrl::SaveToFile(const VCM::CString& strPath)
{
  VFH::CFileWriteStream tStream;
  if (!tStream.Open(strPath, VFH::CFileWriteStream::OPEN_TEXT, 0))
  {
    VCM::CString strText;
    strText.DoFormatUnicode(L"Failed to open file '%s' for writing.\n", strPath.wc_str());
    ShowWarning(strText);
    return false;
  }
  // A failure part-way would otherwise leave a truncated file that looks
  // like a finished export.
  try
  {
    tStream.SetEncoding(VFH::encUTF16, VFH::encSystem);
    VCM::CString strLine;
    const int nRows = GetItemCount();
    for (int nRow = 0; nRow < nRows; ++nRow)
    {
      GetLineTxt(nRow, strLine);
      tStream.WriteLine(strLine.wc_str(), strLine.length(), true);
    }
    tStream.Close();
  }
  catch (const EBaseException& e)
  {
    tStream.Discard();
    VCM::CString strText;
    strText.DoFormatUnicode(L"Failed to write file '%s': %s\n", strPath.wc_str(), e.GetErrorMessage().wc_str());
    ShowWarning(strText);
    return false;
  }
  return true;
}

bool CSavableListCtrl::SaveToFile()
{
  wxFileDialog tDialog(this, L"Save As", wxEmptyString, wxEmptyString, L"*.*", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (tDialog.ShowModal() != wxID_OK)
    return false;
  return SaveToFile(VCM::CString(tDialog.GetPath()));
}

} // namespace VWX
} // namespace KOLVEX
