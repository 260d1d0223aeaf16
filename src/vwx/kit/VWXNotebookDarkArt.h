#pragma once
// The flat tabs of the dark theme: inactive tabs in the theme's background,
// white text.

#include "VWXNotebookArtCmn.h"

namespace KOLVEX {
namespace VWX {

class CNotebookDarkArt : public CNotebookArtCmn
{
public:
  CNotebookDarkArt();

  wxAuiTabArt* Clone() override;
};

} // namespace VWX
} // namespace KOLVEX
