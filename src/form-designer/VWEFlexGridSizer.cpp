#include "VWEFlexGridSizer.h"

#include "VWEProperties.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <cstdlib>

namespace KOLVEX {
namespace VWE {

namespace {

const wchar_t* const SIZER = L"Sizer";

// An index the sizer would refuse with an assertion; the lists keep it.
bool Accepts(int nCount, unsigned int nIndex)
{
  return nCount == 0 || nIndex < static_cast<unsigned int>(nCount);
}

// Only the growable indexes below the count, with their proportions.
void KeepBelow(wxArrayInt& anIndexes, wxArrayInt& anProportions, size_t nCount)
{
  for (size_t i = anIndexes.size(); i-- > 0;)
  {
    if (anIndexes[i] < 0 || static_cast<size_t>(anIndexes[i]) >= nCount)
    {
      anIndexes.RemoveAt(i);
      if (i < anProportions.size())
        anProportions.RemoveAt(i);
    }
  }
}

} // namespace

// The toolkit asserts on a growable row or column that the items do not
// reach, as in a grid whose items were deleted or that has fewer items than
// rows: such an index waits, kept, until the items reach it.
void CFlexGridSizer::RepositionChildren(const wxSize& tMinSize)
{
  const wxArrayInt anRows = m_growableRows;
  const wxArrayInt anRowProportions = m_growableRowsProportions;
  const wxArrayInt anCols = m_growableCols;
  const wxArrayInt anColProportions = m_growableColsProportions;
  KeepBelow(m_growableRows, m_growableRowsProportions, m_rowHeights.size());
  KeepBelow(m_growableCols, m_growableColsProportions, m_colWidths.size());
  wxFlexGridSizer::RepositionChildren(tMinSize);
  m_growableRows = anRows;
  m_growableRowsProportions = anRowProportions;
  m_growableCols = anCols;
  m_growableColsProportions = anColProportions;
}

// A form may hold more items than both its counts allow, from a text or
// from lowering a count: the toolkit asserts on every layout then. The
// columns stay as given and the rows grow to take the items.
void CFlexGridSizer::FitRowsTo(size_t nItems)
{
  if (GetCols() == 0 || GetRows() == 0)
    return;
  const size_t nCols = static_cast<size_t>(GetCols());
  if (nItems > nCols * static_cast<size_t>(GetRows()))
    SetRows(static_cast<int>((nItems + nCols - 1) / nCols));
}

wxSizerItem* CFlexGridSizer::DoInsert(size_t nIndex, wxSizerItem* pItem)
{
  FitRowsTo(GetItemCount() + 1);
  return wxFlexGridSizer::DoInsert(nIndex, pItem);
}

VCM::CString CFlexGridSizer::CreateStringFromArray(const VCM::CArray<unsigned int>& anIndexes)
{
  VCM::CString strText;
  for (int i = 0; i < anIndexes.GetCount(); ++i)
    strText += wxString::Format(L"%d,", static_cast<int>(anIndexes.GetAt(i)));
  if (!strText.empty())
    strText.RemoveLast();
  return strText;
}

// A signed piece passes the number test but would become a huge unsigned
// index, so only digits are taken.
void CFlexGridSizer::FillArrayFromString(VCM::CArray<unsigned int>& anIndexes, const VCM::CString& strText)
{
  anIndexes.RemoveAll(false);
  wxStringTokenizer tokens(strText, L",");
  while (tokens.HasMoreTokens())
  {
    VCM::CString strPiece = tokens.GetNextToken();
    strPiece.Trim(true).Trim(false);
    if (!strPiece.IsNumber(false) || strPiece[0] == L'+' || strPiece[0] == L'-')
      continue;
    const std::string strDigits = strPiece.ToUTF8String();
    const unsigned long nValue = std::strtoul(strDigits.c_str(), nullptr, 10);
    anIndexes.Add(static_cast<unsigned int>(std::min<unsigned long>(nValue, 0xFFFFFFFFul)));
  }
}

void CFlexGridSizer::GetProperties(CProperties& properties)
{
  CSizerCtrlBase::GetProperties(properties);
  properties.AddNumericProperty(SIZER, L"Columns", L"The number of columns in the sizer", GetCols());
  properties.AddNumericProperty(SIZER, L"Rows", L"The number of rows in the sizer", GetRows());
  properties.AddNumericProperty(SIZER, L"Column Spacing", L"The gap between the columns in the sizer", GetVGap());
  properties.AddNumericProperty(SIZER, L"Row Spacing", L"The gap between the rows in the sizer", GetHGap());
  properties.AddStringProperty(SIZER, L"Growable Cols", L"The Columns in the sizer that will grow",
                               CreateStringFromArray(m_anGrowableCols));
  properties.AddStringProperty(SIZER, L"Growable Rows", L"The Rows in the sizer that will grow",
                               CreateStringFromArray(m_anGrowableRows));
}

void CFlexGridSizer::ApplyGrowableCols(const VCM::CString& strText)
{
  for (int i = 0; i < m_anGrowableCols.GetCount(); ++i)
  {
    if (IsColGrowable(m_anGrowableCols.GetAt(i)))
      RemoveGrowableCol(m_anGrowableCols.GetAt(i));
  }
  FillArrayFromString(m_anGrowableCols, strText);
  for (int i = 0; i < m_anGrowableCols.GetCount(); ++i)
  {
    // A list may name an index twice ("1,1"); the toolkit asserts on the
    // second.
    if (Accepts(GetCols(), m_anGrowableCols.GetAt(i)) && !IsColGrowable(m_anGrowableCols.GetAt(i)))
      AddGrowableCol(m_anGrowableCols.GetAt(i), 0);
  }
}

void CFlexGridSizer::ApplyGrowableRows(const VCM::CString& strText)
{
  for (int i = 0; i < m_anGrowableRows.GetCount(); ++i)
  {
    if (IsRowGrowable(m_anGrowableRows.GetAt(i)))
      RemoveGrowableRow(m_anGrowableRows.GetAt(i));
  }
  FillArrayFromString(m_anGrowableRows, strText);
  for (int i = 0; i < m_anGrowableRows.GetCount(); ++i)
  {
    if (Accepts(GetRows(), m_anGrowableRows.GetAt(i)) && !IsRowGrowable(m_anGrowableRows.GetAt(i)))
      AddGrowableRow(m_anGrowableRows.GetAt(i), 0);
  }
}

// The counts come before the growable lists, so the new counts decide
// which indexes the sizer takes. No count or gap goes below 0, no count
// above MAX_COUNT, and the two counts are never both 0.
void CFlexGridSizer::UpdateFromProperties(CProperties& properties)
{
  CPropertyNode* pNode = nullptr;
  if (properties.GetPropertyByName(L"Columns", pNode, true))
    SetCols(std::min(static_cast<int>(MAX_COUNT), std::max(0, static_cast<int>(pNode->m_nValue))));
  if (properties.GetPropertyByName(L"Rows", pNode, true))
    SetRows(std::min(static_cast<int>(MAX_COUNT), std::max(0, static_cast<int>(pNode->m_nValue))));
  // With neither count the toolkit cannot work out the other one and
  // divides by zero on the next layout; a grid takes one column then.
  if (GetCols() == 0 && GetRows() == 0)
    SetCols(1);
  FitRowsTo(GetItemCount());
  if (properties.GetPropertyByName(L"Column Spacing", pNode, true))
    SetVGap(std::max(0, static_cast<int>(pNode->m_nValue)));
  if (properties.GetPropertyByName(L"Row Spacing", pNode, true))
    SetHGap(std::max(0, static_cast<int>(pNode->m_nValue)));
  if (properties.GetPropertyByName(L"Growable Cols", pNode, true))
    ApplyGrowableCols(pNode->m_strValue);
  if (properties.GetPropertyByName(L"Growable Rows", pNode, true))
    ApplyGrowableRows(pNode->m_strValue);
  CSizerCtrlBase::UpdateFromProperties(properties);
}

} // namespace VWE
} // namespace KOLVEX
