#pragma once
// A list of texts with a check box each that costs nothing per row until
// a row is painted: the rows are a virtual report list whose texts and
// ticks are asked for as they are drawn. Space ticks or clears the row
// with the focus; a click on a row's box does the same for that row.

#include <wx/listctrl.h>

#include <functional>
#include <vector>

namespace KOLVEX {
namespace VWX {

class CCheckListCtrl : public wxListCtrl
{
public:
  // The text of a row, asked for only when the row is drawn or measured.
  using TRowText = std::function<wxString(unsigned int)>;

  CCheckListCtrl(wxWindow* pParent, unsigned int nRows, TRowText fnText, const wxString& strWidest);

  unsigned int GetCount() const { return static_cast<unsigned int>(m_aChecked.size()); }
  wxString GetString(unsigned int nRow) const;
  bool IsChecked(unsigned int nRow) const { return nRow < m_aChecked.size() && m_aChecked[nRow]; }
  void Check(unsigned int nRow, bool bCheck = true);
  // Every row's tick at once, the list drawn again once; rows beyond the
  // given ones are cleared.
  void SetChecks(std::vector<bool> aChecked);

protected:
  wxString OnGetItemText(long nRow, long nColumn) const override;
  bool OnGetItemIsChecked(long nRow) const override;

private:
  void OnKeyDown(wxKeyEvent& event);
  void OnItemChecked(wxListEvent& event);
  void OnItemUnchecked(wxListEvent& event);
  void OnSize(wxSizeEvent& event);
  void FitColumn();

  TRowText m_fnText;
  std::vector<bool> m_aChecked;
  // Wide enough for the widest text, so that a long one scrolls instead of
  // being cut.
  int m_nTextWidth;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
