#pragma once
// Settings of a window with one splitter: its geometry and the sash under the
// key "Splitter".

#include "VWXDlgConfig.h"

namespace KOLVEX {
namespace VWX {

class CSingleSplitterDlgConfig : public CDlgConfig
{
public:
  CSingleSplitterDlgConfig(const VCM::CString& strName, unsigned int nFirst, unsigned int nSecond);
  ~CSingleSplitterDlgConfig();

  using CDlgConfig::Finalise;
  using CDlgConfig::Initialise;

  // True only when both the stored position and the stored sash were
  // applied; a sash not found gets gravity 0.5, a third of the width and a
  // vertical split.
  bool Initialise(wxTopLevelWindow* pWindow, wxSplitterWindow* pSplitter, TSize nSize) const;
  // The sash is stored only with a normal window's geometry.
  bool Finalise(wxTopLevelWindow* pWindow, wxSplitterWindow* pSplitter) const;
};

} // namespace VWX
} // namespace KOLVEX
