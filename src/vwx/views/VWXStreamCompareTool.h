#pragma once
// The stream compare window as the client asks for it. The window is made
// of the client's diff window, toolbar images and sheets, so the compare
// tool's window library depends on the client and not the other way round:
// the client owns this interface, the tool implements it, and the program
// that links both installs it at start-up. Without it a "Stream Comparer"
// node opens no window.

#include "VCMString.h"

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CPerspectivePtr;
class CReposNodeFactory;
class IWndDetail;

class IStreamCompareTool
{
public:
  virtual ~IStreamCompareTool() = default;

  // The compare panel in the parent with two sides over the factory's
  // repository, starting from the two snapshot texts (either may be
  // empty); the factory stays the caller's.
  virtual IWndDetail* MakeComparePanel(wxWindow* pParent, CPerspectivePtr perspective, CReposNodeFactory* pFactory,
                                       const VCM::CString& strLeft, const VCM::CString& strRight) = 0;
};

// The installed tool; null while none is.
IStreamCompareTool* StreamCompareTool();
// A tool that is not the installed one removes nothing.
void InstallStreamCompareTool(IStreamCompareTool* pTool);
void RemoveStreamCompareTool(IStreamCompareTool* pTool);

} // namespace VWX
} // namespace KOLVEX
