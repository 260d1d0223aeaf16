#pragma once
// The status bar of the main window, of floating frames and of the diff
// windows: free text, the focused comparison's conflict, difference and
// line counters, a progress indicator for long operations, and the log's
// error, warning and information counts, each after an icon that opens the
// log.

#include "VCMString.h"
#include "VWXStatusBarLogIcon.h"

#include <wx/statusbr.h>

class wxGauge;
class wxSizeEvent;

namespace KOLVEX {
namespace VWX {

class CLogStatusEvent;
class CProgressChangeEvent;

class CDiffStatusbar : public wxStatusBar
{
public:
  static const int FIELD_COUNT = 11;
  static const int FIELD_TEXT = 0;
  static const int FIELD_CONFLICT = 1;
  static const int FIELD_DIFF = 2;
  static const int FIELD_LINE = 3;
  static const int FIELD_PROGRESS = 4;
  static const int MIN_HEIGHT = 18;

  explicit CDiffStatusbar(wxWindow* pParent);
  ~CDiffStatusbar() override;

  // A total shows with the next "current" call; callers pass 1-based
  // numbers.
  void SetDiffTotal(unsigned int nTotal) { m_nDiffTotal = nTotal; }
  void SetConflictTotal(unsigned int nTotal) { m_nConflictTotal = nTotal; }
  void SetLineTotal(unsigned int nTotal) { m_nLineTotal = nTotal; }
  void SetDiffCurrent(unsigned int nCurrent);
  void SetConflictCurrent(unsigned int nCurrent);
  void SetLineCurrent(unsigned int nCurrent);
  // The text and the three counters; the log counts stay with their icons.
  void Clear();
  void ClearDiffs();
  void ClearConflicts();
  void RepositionLogIcons();

  void OnProgressChange(CProgressChangeEvent& event);
  void OnLogStatus(CLogStatusEvent& event);

  // The icon of a log kind (0 information, 1 warning, 2 error), null before
  // its first non-zero count.
  CStatusBarLogIcon* GetLogIcon(int nKind) const;
  CStatusBarLogIcon* GetProgressIcon() const { return m_pProgressIcon; }
  wxGauge* GetGauge() const { return m_pGauge; }

  // While one stands, a changed field waits to be painted with the others
  // when the last one ends, rather than each at once: a new selection sets
  // three counters, and every field painted at once paints with it every
  // window still waiting. A null bar is left alone. Without bPaintAtEnd the
  // fields wait for the window's next paint: painting at once paints the
  // whole window, and a window of it still waiting for its new size (a
  // search box whose clear button just showed) is then drawn at the size it
  // no longer has. The outermost batch decides.
  class CBatch
  {
  public:
    explicit CBatch(CDiffStatusbar* pBar, bool bPaintAtEnd = true);
    ~CBatch();
    CBatch(const CBatch&) = delete;
    CBatch& operator=(const CBatch&) = delete;

  private:
    CDiffStatusbar* m_pBar;
    bool m_bPaintAtEnd;
  };

protected:
  void DoUpdateStatusText(int nField) override;

private:
  void ShowCount(CStatusBarLogIcon*& pIcon, bool& bPushed, int nField, int nImage, int nCount);
  void RepositionLogIcon(wxWindow* pWindow, int nField);
  void OnSize(wxSizeEvent& event);

  unsigned int m_nDiffTotal;
  unsigned int m_nConflictTotal;
  unsigned int m_nLineTotal;
  VCM::CString m_strText;
  CStatusBarLogIcon* m_pProgressIcon;
  CStatusBarLogIcon* m_pErrorIcon;
  CStatusBarLogIcon* m_pWarningIcon;
  CStatusBarLogIcon* m_pInfoIcon;
  wxGauge* m_pGauge;
  bool m_bErrorText;
  bool m_bWarningText;
  bool m_bInfoText;
  int m_nBatches;
  bool m_bBatchChanged;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
