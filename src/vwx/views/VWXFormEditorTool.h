#pragma once
// The form editor window as the client asks for it. The window is the form
// designer's, which reaches the client only through its own seam, so the
// client owns this interface, the designer's client library implements it
// and the program that links both installs it at start-up. Without it an
// issue type's form shows an error instead of a window.

#include "VCMString.h"

#include <cstdint>

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CConnectionNodeFactory;
class CPerspectivePtr;
class IWndDetail;

class IFormEditorTool
{
public:
  virtual ~IFormEditorTool() = default;

  // The form editor of one issue type in the parent, over the form the
  // server stores (already fetched, so the window is made whole); the
  // factory stays the caller's and outlives the window.
  virtual IWndDetail* MakeFormEditor(wxWindow* pParent, CPerspectivePtr perspective, uint32_t nTypeID,
                                     CConnectionNodeFactory* pFactory, const VCM::CString& strTypeName,
                                     const VCM::CString& strStoredXrc) = 0;
};

// The installed tool; null while none is.
IFormEditorTool* FormEditorTool();
// A tool that is not the installed one removes nothing.
void InstallFormEditorTool(IFormEditorTool* pTool);
void RemoveFormEditorTool(IFormEditorTool* pTool);

} // namespace VWX
} // namespace KOLVEX
