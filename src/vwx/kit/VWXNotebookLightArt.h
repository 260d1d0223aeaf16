#pragma once
// The flat tabs of the light theme: inactive tabs in the button face colour,
// black text.

#include "VWXNotebookArtCmn.h"

namespace KOLVEX {
namespace VWX {

class CNotebookLightArt : public CNotebookArtCmn
{
public:
  CNotebookLightArt();

  wxAuiTabArt* Clone() override;
};

} // namespace VWX
} // namespace KOLVEX
