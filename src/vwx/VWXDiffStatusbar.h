#pragma once
// The status bar of the main window, of floating frames and of the diff
// windows. Field 0 takes free text; fields 5 to 10 show the log's error,
// warning and information counts, each after its icon, while they are not 0.

#include <wx/statusbr.h>

class wxMouseEvent;
class wxSizeEvent;
class wxStaticBitmap;

namespace KOLVEX {
namespace VWX {

class CLogStatusEvent;

class CDiffStatusbar : public wxStatusBar
{
public:
  static const int FIELD_COUNT = 11;
  static const int FIELD_TEXT = 0;

  explicit CDiffStatusbar(wxWindow* pParent);

  // Clears every field.
  void Clear();
  void OnLogStatus(CLogStatusEvent& event);

  // The icon of a log kind (0 information, 1 warning, 2 error), null before
  // its first non-zero count.
  wxStaticBitmap* GetLogIcon(int nKind) const { return m_apIcons[nKind]; }

private:
  void ShowCount(int nKind, int nCount);
  void PlaceIcons();
  void OnSize(wxSizeEvent& event);
  // A log icon brings the main frame's log into view.
  void OnLogIconClick(wxMouseEvent& event);

  wxStaticBitmap* m_apIcons[3];
  bool m_abPushed[3];

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
