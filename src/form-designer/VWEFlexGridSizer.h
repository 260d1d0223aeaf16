#pragma once
// A flexible grid sizer of a form, with its growable rows and columns as
// the user typed them.

#include "VWESizerCtrlBase.h"

#include <wx/sizer.h>

namespace KOLVEX {
namespace VWE {

class CFlexGridSizer : public wxFlexGridSizer, public CSizerCtrlBase
{
public:
  CFlexGridSizer(IDesignCanvas* pDisplayPanel, CCtrlBase* pParent)
    : wxFlexGridSizer(2, 0, 0), CSizerCtrlBase(pDisplayPanel, pParent, ctrlFlexGridSizer)
  {
  }

  VCM::CString GetTreeText() override { return L"FlexGrid Sizer"; }
  VWX::EImageId GetTreeImage() override { return IMG_FORM_SIZER; }
  wxSizer* GetSizer() override { return this; }
  void GetProperties(CProperties& properties) override;
  void UpdateFromProperties(CProperties& properties) override;
  TChildAlignment GetChildAlignment() override { return childAlignBoth; }
  // The counts a grid takes; the toolkit keeps a size for every row and
  // column, so a count from a hostile text would take all memory.
  static constexpr int MAX_COUNT = 1000;

  static VCM::CString CreateStringFromArray(const VCM::CArray<unsigned int>& anIndexes);
  // Keeps the pieces that are plain digits; the rest is dropped unsaid.
  static void FillArrayFromString(VCM::CArray<unsigned int>& anIndexes, const VCM::CString& strText);

  const VCM::CArray<unsigned int>& GetGrowableColsArray() const { return m_anGrowableCols; }
  const VCM::CArray<unsigned int>& GetGrowableRowsArray() const { return m_anGrowableRows; }

protected:
  void RepositionChildren(const wxSize& tMinSize) override;
  wxSizerItem* DoInsert(size_t nIndex, wxSizerItem* pItem) override;

private:
  void FitRowsTo(size_t nItems);
  void ApplyGrowableCols(const VCM::CString& strText);
  void ApplyGrowableRows(const VCM::CString& strText);

  // Exactly what was last handed to the wx sizer, so it can be taken back.
  VCM::CArray<unsigned int> m_anGrowableCols;
  VCM::CArray<unsigned int> m_anGrowableRows;
};

} // namespace VWE
} // namespace KOLVEX
