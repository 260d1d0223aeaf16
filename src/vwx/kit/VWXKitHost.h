#pragma once
// What the UI kit asks of the main frame and of the application it runs
// in, answered by them (app/VWXKitHost.cpp), so that the kit includes
// nothing of the frame or the application. The kit takes its pictures from
// the frame's image factory itself; the frame owns the GUI theme's colours,
// its help window and its stack of modal dialogs. Without a main frame
// (CFrame::GetMainFrame() null) each frame call answers as if there were
// none. GUI thread.

#include "VCMString.h"
#include "VWXImageFactory.h"

#include <wx/gdicmn.h>
#include <wx/iconbndl.h>
#include <wx/string.h>

class wxBookCtrlBase;
class wxColour;
class wxTopLevelWindow;
class wxWindow;

namespace KOLVEX {
namespace VWX {

class CKitHost
{
public:
  CKitHost() = delete;

  // ---- The main frame ----
  // The frame as the parent of boxes and dialogs.
  static wxWindow* GetMainWindow();
  // The frame's pictures; null without a main frame.
  static CImageFactory* GetImageFactory();
  // The frame's GUI theme and its colours; false, with nothing set,
  // without a main frame.
  static bool GetTheme(int& nGUITheme, wxColour& tBackground, wxColour& tForeground);
  // The window icon the frame makes of a node or toolbar picture; an empty
  // bundle without a main frame.
  static wxIconBundle GetIconFromID(EImageId nId);
  static wxIconBundle GetIconFromID(ETBImageId nId);
  // A notebook for the frame's GUI theme; without a main frame, the one of
  // theme 0 (the toolkit's).
  static wxBookCtrlBase* CreateNotebook(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize,
                                        bool bTabsOnTop);
  // A help location ("book:page") in the frame's help window.
  static void LaunchHelp(const VCM::CString& strLocation);
  // The frame's stack of modal dialogs.
  static void RunModalDialog(wxWindow* pDialog);
  static void EndModalDialog();
  // A warning in the frame's log pane; false without a main frame.
  static bool DisplayWarningMsg(const wxString& strText);

  // ---- The application ----
  // The client runs as the workspace monitor (with the crash handler).
  static bool IsWorkspaceMonitor();
  static void EnableWindowsAfterYield(bool bReset);
  static void AddDeferredWindowRaise(wxTopLevelWindow* pWindow);
  // Nothing without an application.
  static void BeginBusyCursor();
  static void ProcessIdle();
  // The application's message box (CApplication::DisplayMessage); 0 and no
  // box without an application.
  static int DisplayMessage(const VCM::CString& strMessage, long nStyle, wxWindow* pParent,
                            const VCM::CString& strCaption, const VCM::CString& strName);
};

} // namespace VWX
} // namespace KOLVEX
