/*
 * Adds one sash to the geometry that CDlgConfig loads and saves. The window comes first both ways,
 * and the sash follows.
 */
#include "VWXSingleSplitterDlgConfig.h"

#include <wx/splitter.h>
#include <wx/toplevel.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t SPLITTER_KEY[] = L"Splitter";
const double DEFAULT_GRAVITY = 0.5;

} // namespace

CSingleSplitterDlgConfig::CSingleSplitterDlgConfig(const VCM::CString& strName, unsigned int nFirst,
                                                   unsigned int nSecond)
  : CDlgConfig(strName, nFirst, nSecond)
{
}

CSingleSplitterDlgConfig::~CSingleSplitterDlgConfig() {}

bool CSingleSplitterDlgConfig::Initialise(wxTopLevelWindow* pWindow, wxSplitterWindow* pSplitter, TSize nSize) const
{
  // The geometry is restored even when there is no splitter to set.
  bool bRestored = CDlgConfig::Initialise(pWindow, nSize);
  if (pSplitter == nullptr)
    return false;
  if (LoadSplitter(pSplitter, SPLITTER_KEY))
    return bRestored;
  // With gravity 0.5 both panes share a change of size equally.
  pSplitter->SetSashGravity(DEFAULT_GRAVITY);
  // A splitter 900 pixels wide gets its sash at 300.
  pSplitter->SetSashPosition(pSplitter->GetSize().GetWidth() / 3);
  pSplitter->SetSplitMode(wxSPLIT_VERTICAL);
  return false;
}

bool CSingleSplitterDlgConfig::Finalise(wxTopLevelWindow* pWindow, wxSplitterWindow* pSplitter) const
{
  // When the base class does not store the geometry, the sash stored earlier stays as it was.
  if (!CDlgConfig::Finalise(pWindow))
    return false;
  return SaveSplitter(pSplitter, SPLITTER_KEY);
}

} // namespace VWX
} // namespace KOLVEX
