#pragma once
// The splitter of a split perspective: the repository side on the left, the
// detail side on the right. A moved sash is told to its perspective, which
// may be gone first: the perspective then forgets it.

#include <wx/splitter.h>

namespace KOLVEX {
namespace VWX {

class CSplitPerspective;

class CSplitPspSplitter : public wxSplitterWindow
{
public:
  static const int SPLITTER_ID = 5004;
  static const int MIN_PANE_SIZE = 20;

  CSplitPspSplitter(wxWindow* pParent, CSplitPerspective* pOwner);

  void NtfPspChange() {}
  void ForgetOwner() { m_pOwner = nullptr; }

private:
  void OnSashPosChanged(wxSplitterEvent& event);

  CSplitPerspective* m_pOwner;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
