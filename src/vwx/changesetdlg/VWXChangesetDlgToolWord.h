#pragma once
// The word beside a changeset window's tool. A hand reads the picture and
// its word as one button, so a click on the word runs the tool, and the
// word greys with the tool. It is a generic text: the toolkit's own label
// has no window of its own and never hears the pointer.

#include <wx/generic/stattextg.h>

class wxToolBar;

namespace KOLVEX {
namespace VWX {

class CChangesetDlgToolWord : public wxGenericStaticText
{
public:
  // The word takes the tool's command as its identifier, so that the
  // window's enabling of the tool enables the word in the same turn.
  CChangesetDlgToolWord(wxToolBar* pToolbar, int nCommand, const wxString& strLabel);

private:
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  // Runs the tool once the click is over, as the window it acts on may
  // close; a tool greyed or gone by then does nothing.
  void RunTool();

  wxToolBar* m_pToolbar;
  const int m_nCommand;
  bool m_bPressed = false;
};

} // namespace VWX
} // namespace KOLVEX
