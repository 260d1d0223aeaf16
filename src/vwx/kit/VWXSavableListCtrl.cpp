#include "VWXSavableListCtrl.h"

#include "KVXBaseException.h"
#include "VFHFileWriteStream.h"
#include "VWXKitHost.h"

#include <wx/filedlg.h>

#include <cwchar>

namespace KOLVEX {
namespace VWX {

namespace {

void ShowWarning(const VCM::CString& strText)
{
  CKitHost::DisplayWarningMsg(strText);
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

// Runs without a quote go over whole, each quote found is written twice.
void CSavableListCtrl::AppendQuotedCell(VCM::CString& strLine, const wxString& strCell)
{
  const wchar_t* pszRest = strCell.wc_str();
  size_t nRest = strCell.length();
  strLine += L'"';
  while (const wchar_t* pszQuote = std::wmemchr(pszRest, L'"', nRest))
  {
    const size_t nRun = static_cast<size_t>(pszQuote - pszRest) + 1;
    strLine.append(pszRest, nRun);
    strLine += L'"';
    pszRest += nRun;
    nRest -= nRun;
  }
  strLine.append(pszRest, nRest);
  strLine += L'"';
}

bool CSavableListCtrl::GetLineTxt(int nRow, VCM::CString& strLine)
{
  wxListItem tItem;
  MakeLine(nRow, GetColumnCount(), tItem, strLine);
  return true;
}

// A cell the control cannot give contributes nothing but its separator. A
// virtual list holds no texts of its own: asked cell by cell, the toolkit
// would fetch the whole row from the callbacks for every cell, so its texts
// come from the text callback directly, once per cell. The item the texts
// are read into is the caller's, so that an export of many rows reuses its
// buffer instead of growing a new one for every row.
void CSavableListCtrl::MakeLine(int nRow, int nColumns, wxListItem& tItem, VCM::CString& strLine) const
{
  strLine.clear();
  const bool bVirtual = IsVirtual();
  const bool bRowExists = nRow >= 0 && nRow < GetItemCount();
  for (int nCol = 0; nCol < nColumns; ++nCol)
  {
    if (nCol > 0)
      strLine += L',';
    if (!bRowExists)
      continue;
    if (bVirtual)
    {
      AppendQuotedCell(strLine, OnGetItemText(nRow, nCol));
      continue;
    }
    tItem.SetId(nRow);
    tItem.SetColumn(nCol);
    tItem.SetMask(wxLIST_MASK_TEXT);
    if (GetItem(tItem))
      AppendQuotedCell(strLine, tItem.GetText());
  }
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
    wxListItem tItem;
    const int nRows = GetItemCount();
    const int nColumns = GetColumnCount();
    for (int nRow = 0; nRow < nRows; ++nRow)
    {
      MakeLine(nRow, nColumns, tItem, strLine);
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
