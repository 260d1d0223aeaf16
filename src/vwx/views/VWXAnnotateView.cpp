/*
 * Fills a report list with an annotated file, one row per line. The constructor takes ownership of
 * the model and sets up the columns but adds no rows; Populate does that, and can be called again
 * because it clears the list first.
 */
#include "VWXAnnotateView.h"

#include "VWAFileData.h"

#include <wx/datetime.h>

namespace KOLVEX {
namespace VWX {

CAnnotateView::CAnnotateView(wxWindow* pParent, CPerspectivePtr perspective, const VWA::CFileData* pFileData)
  : wxListCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL),
    IWndDetail(perspective, WND_TYPE_ANNOTATE, false), m_pFileData(pFileData)
{
  InsertColumn(COL_LINE, L"Line", wxLIST_FORMAT_RIGHT, 60);
  InsertColumn(COL_CHANGE, L"Change", wxLIST_FORMAT_LEFT, 90);
  InsertColumn(COL_USER, L"User", wxLIST_FORMAT_LEFT, 120);
  InsertColumn(COL_DATE, L"Date", wxLIST_FORMAT_LEFT, 140);
  InsertColumn(COL_TEXT, L"Text", wxLIST_FORMAT_LEFT, 600);
}

// Defined here, where the model's type is complete, because the header only forward-declares it
// and unique_ptr needs the full type to delete it.
CAnnotateView::~CAnnotateView() = default;

void CAnnotateView::Populate()
{
  Freeze();
  DeleteAllItems();
  if (m_pFileData)
  {
    const VWA::CFileData& data = *m_pFileData;
    for (int n = 0; n < data.aLines.GetCount(); ++n)
    {
      const VWA::TLine& line = data.aLines[n];
      const long nRow = InsertItem(n, wxString::Format(L"%d", n + 1));
      // A line whose change index is out of range still gets its row, with number and text, but
      // its change, user and date stay blank.
      if (line.nChangeIndex >= 0 && line.nChangeIndex < data.aChanges.GetCount())
      {
        const VWA::TChange& change = data.aChanges[line.nChangeIndex];
        SetItem(nRow, COL_CHANGE, change.oName.GetString());
        SetItem(nRow, COL_USER, change.oClient.GetString());
        if (change.oTimestamp.IsSet())
          SetItem(nRow, COL_DATE,
                  wxDateTime(static_cast<time_t>(change.oTimestamp.GetUTC())).Format(L"%Y-%m-%d %H:%M:%S"));
      }
      SetItem(nRow, COL_TEXT, line.oText.GetString());
    }
  }
  Thaw();
}

} // namespace VWX
} // namespace KOLVEX
