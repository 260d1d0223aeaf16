#pragma once
// A list whose rows can be written to a text file, one line per row: each
// cell in double quotes, the cells joined by commas. A double quote inside
// a cell is doubled, so that CSV readers get the cell back as it was.

#include "VCMString.h"
#include "VWXListCtrlBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CSavableListCtrl : public CListCtrlBase
{
public:
  // Flag 2 creates the control hidden; other bits are the subclasses'.
  enum TFlags : uint32_t
  {
    FLAG_HIDDEN = 2
  };

  CSavableListCtrl(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize, long nStyle,
                   const wxValidator& tValidator, const VCM::CString& strName, unsigned int nFlags);

  bool GetLineTxt(int nRow, VCM::CString& strLine);
  // False, with a warning shown, when the file cannot be opened or written;
  // a file that failed part-way is removed.
  bool SaveToFile(const VCM::CString& strPath);
  // Asks for the file first; false when the user cancels.
  bool SaveToFile();

  // One cell of an export line, quoted; every list export of the client
  // quotes through it.
  static void AppendQuotedCell(VCM::CString& strLine, const wxString& strCell);

  // The options word given to the constructor.
  uint32_t GetListOptions() const { return m_nFlags; }

protected:
  uint32_t m_nFlags;

private:
  void MakeLine(int nRow, int nColumns, wxListItem& tItem, VCM::CString& strLine) const;
};

} // namespace VWX
} // namespace KOLVEX
