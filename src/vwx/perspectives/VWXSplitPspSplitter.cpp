/*
 * Forwards each sash move to the owning perspective while there is one.
 */
#include "VWXSplitPspSplitter.h"

#include "VWXSplitPerspective.h"

namespace KOLVEX {
namespace VWX {

wxBEGIN_EVENT_TABLE(CSplitPspSplitter, wxSplitterWindow)
  EVT_SPLITTER_SASH_POS_CHANGED(CSplitPspSplitter::SPLITTER_ID, CSplitPspSplitter::OnSashPosChanged)
wxEND_EVENT_TABLE()

CSplitPspSplitter::CSplitPspSplitter(wxWindow* pParent, CSplitPerspective* pOwner)
  : wxSplitterWindow(pParent, SPLITTER_ID, wxDefaultPosition, wxDefaultSize, 0, L"splitter"), m_pOwner(pOwner)
{
  // A minimum above zero keeps dragging or double-clicking the sash from unsplitting the window.
  SetMinimumPaneSize(MIN_PANE_SIZE);
}

void CSplitPspSplitter::OnSashPosChanged(wxSplitterEvent& event)
{
  if (m_pOwner != nullptr)
    m_pOwner->NtfSplitterPosChanged(event.GetSashPosition());
  // Skipping lets other handlers see the event too.
  event.Skip();
}

} // namespace VWX
} // namespace KOLVEX
