#pragma once
// The annotate window as the client asks for it. The window is made of the
// client's text views, dialog base and detail-window interface, so the
// annotate tool's window library depends on the client and not the other
// way round: the client owns this interface, the tool implements it, and
// the program that links both installs it at start-up. Without it the
// annotated history of a file shows an error instead of a window.

class wxWindow;

namespace KOLVEX {
namespace VWA {
class CFileData;
} // namespace VWA
namespace VWX {

class CPerspectivePtr;
class CReposNodeFactory;
class IWndDetail;

class IAnnotateTool
{
public:
  virtual ~IAnnotateTool() = default;

  // The annotate frame in the parent over the model, which it owns from
  // then on; the factory may be null and stays the caller's.
  virtual IWndDetail* MakeAnnotateFrame(wxWindow* pParent, CPerspectivePtr perspective,
                                        const VWA::CFileData* pData, bool bBigToolbar,
                                        CReposNodeFactory* pFactory) = 0;
};

// The installed tool; null while none is.
IAnnotateTool* AnnotateTool();
// A tool that is not the installed one removes nothing.
void InstallAnnotateTool(IAnnotateTool* pTool);
void RemoveAnnotateTool(IAnnotateTool* pTool);

} // namespace VWX
} // namespace KOLVEX
