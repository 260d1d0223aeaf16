#pragma once
// What the whole client asks of the main window without depending on the
// window class: which perspectives, floating frames, dialogs and detail
// windows exist, how every display of one node is refreshed, the node
// clipboard, the toolbar size, the GUI theme and the pictures. Windows are
// kept by window id and looked up when needed, so a window that is gone is
// skipped; perspectives and detail windows unregister themselves.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWXImageFactory.h"
#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>

class wxHtmlHelpController;
class wxToolBarBase;
class wxWindow;

namespace KOLVEX {
namespace VWX {

class CFloatingFrame;
class CPerspective;
class IWndDetail;

class CFrameBase
{
public:
  enum TToolbarState : int32_t
  {
    TOOLBAR_SMALL = 0,
    TOOLBAR_LARGE = 1
  };

  CFrameBase();
  CFrameBase(const CFrameBase&) = delete;
  CFrameBase& operator=(const CFrameBase&) = delete;
  virtual ~CFrameBase();

  virtual void SelectPerspective(CPerspectivePtr perspective, bool bFlag);
  virtual void UnregisterPerspective(CPerspectivePtr perspective, bool bFlag);
  virtual void LaunchAssociatedEditor(const VCM::CString& strPath);
  virtual void EndNonModalDialog(wxWindow* pWindow);
  virtual void DisplayInfoMsg(const wxString& strText);
  virtual void DisplayNtfMsg(const wxString& strText);
  virtual void DisplayWarningMsg(const wxString& strText);
  virtual void DisplayErrorMsg(const wxString& strText, bool bShowBox);
  virtual void SetToolbarStatus(TToolbarState nState);
  // Called before a new perspective joins the registry.
  virtual void OnPspRegistered(CPerspectivePtr& perspective);

  // Perspectives.
  void RegisterPerspective(CPerspectivePtr perspective);
  void RefreshPerspectiveWnds();
  // Every registered perspective, floating frames among them.
  const VCM::CArray<CPerspective*>& GetPerspectives() const { return m_aPerspectives; }
  // The registered perspectives of the frame itself: floating frames are
  // perspectives too, but never selected, counted or stepped onto.
  void GetFramePerspectives(VCM::CArray<CPerspective*>& aPerspectives) const;
  CPerspectivePtr GetActivePerspective() const { return m_tActivePerspective; }

  // Floating frames.
  void RegisterFloatingFrame(CFloatingFrame* pFrame);
  bool UnregisterFloatingFrame(CFloatingFrame* pFrame);
  void ActivateFloatingFrame(CFloatingFrame* pFrame);
  CFloatingFrame* GetActiveFloatingFrame() const;
  long GetActiveFloatingFrameID() const { return m_nActiveFloatingFrame; }
  void DisableFrameRegistration(bool bDisable) { m_bFrameRegistration = !bDisable; }
  bool IsFrameRegistrationEnabled() const { return m_bFrameRegistration; }
  void DestroyFloatingFrames();
  const VCM::CArray<long>& GetFloatingFrames() const { return m_aFloatingFrames; }

  // Non-modal and modal dialogs.
  void RunNonModalDialog(wxWindow* pWindow);
  const VCM::CArray<long>& GetNonModalDlgs() const { return m_aNonModalDlgs; }
  void DestroyNonModalDlgs();
  void RunModalDialog(wxWindow* pWindow);
  void EndModalDialog();
  // Takes that window off the stack wherever it is, for a dialog that
  // stays on it for its whole life and may go while others are above it.
  void EndModalDialog(wxWindow* pWindow);
  int HaveModalDialogs() const { return m_aModalDlgs.GetCount(); }
  // The stack must not be empty: callers ask HaveModalDialogs first.
  wxWindow* GetTopModalDlg() const;

  // Detail windows outside any perspective.
  void RegisterNodeWindow(IWndDetail* pWindow);
  void UnregisterNodeWindow(IWndDetail* pWindow);
  const VCM::CArray<IWndDetail*>& GetNodeWindows() const { return m_aNodeWindows; }
  void RefreshNodeWindows(CNodePtr node, bool bFlag);
  void FreezeDisplayWindow();
  void ThawDisplayWindow(bool bRepopulate);

  // The node clipboard.
  void SetCopyNodes(const VCM::CArray<CNodePtr>& aNodes, bool bCut);
  void GetCopyNodes(VCM::CArray<CNodePtr>& aNodes, bool& bCut) const;
  // The clipboard's own array, for a drop that hands the dragged nodes on.
  const VCM::CArray<CNodePtr>& GetCopyNodes() const { return m_aCopyNodes; }
  void AddCopyNode(CNodePtr node);
  void EmptyCopyNodes();
  bool HaveCopiedItems() const { return m_aCopyNodes.GetCount() > 0; }
  bool IsNodeBeingCut(CNodePtr node) const;
  // Drops a node that is being destroyed, by address only: the nodes left
  // are never dereferenced here.
  void PurgeCopyNode(const CNode* pNode);

  // Help for a location ("book:page", a page of the user guide, or empty
  // for the user guide's contents) in the one help window of the frame.
  // The location asked for last is kept for the windows that ask.
  void LaunchHelp(const VCM::CString& strLocation);
  const VCM::CString& GetLastHelpLocation() const { return m_strLastHelpLocation; }
  // Null until help was first launched.
  wxHtmlHelpController* GetHelpController() const { return m_pHelpController; }

  TToolbarState GetToolbarStatus() const { return m_nToolbarState; }
  // The main window's setting that holds the toolbar's size: 1 for large.
  static const wchar_t TB_SIZE_KEY[];
  int GetGUITheme() const { return m_nGUITheme; }
  VCM::CString GetTempFilePath(const VCM::CString& strName);

  // Pictures and colours.
  CImageFactory* GetImageFactory();
  wxImageList* GetImageList();
  wxImageList* GetCheckedImageList();
  wxBitmap GetToolbarBitmap(ETBImageId nId);
  wxBitmap GetToolbarDisabledBitmap(ETBImageId nId);
  wxBitmap GetBigToolbarBitmap(ETBImageId nId);
  wxBitmap GetBigToolbarDisabledBitmap(ETBImageId nId);
  wxBitmap GetButtonBitmap(EBtnImageId nId);
  wxBitmap GetWizardLogoBitmap();
  wxBitmap GetMessageBoxBitmap(unsigned int nStyle);
  void AddTBTool(wxToolBarBase* pToolBar, int nCommand, EImageId nImage, const wchar_t* pszShortHelp,
                 const wchar_t* pszLongHelp);
  void AddTBTool(wxToolBarBase* pToolBar, int nCommand, bool bSmall, ETBImageId nImage, const wchar_t* pszShortHelp,
                 const wchar_t* pszLongHelp);
  wxIconBundle GetIconFromBmp(const wxBitmap& tBitmap);
  wxIconBundle GetIconFromID(ETBImageId nId);
  wxIconBundle GetIconFromID(EImageId nId);
  const wxColour& GetThemeBackgroundColour() const { return m_tThemeBackground; }
  const wxColour& GetThemeForegroundColour() const { return m_tThemeForeground; }
  const wxColour& GetBeingChangedColour();
  const wxColour& GetBeingChangedByOthersColour();
  const wxColour& GetLockedByOthersColour();
  const wxColour& GetConflictColour();
  const wxColour& GetOutOfDateColour();
  void LoadColours();
  void ReloadChangeColours() { m_bColoursLoaded = false; }

protected:
  // The help controller, made once: a seam for a controller that records.
  virtual wxHtmlHelpController* CreateHelpController();

private:
  void EnsureColours();
  void CloseRegistered(VCM::CArray<long>& aIds);

  CImageFactory* m_pImageFactory;
  wxHtmlHelpController* m_pHelpController;
  VCM::CArray<long> m_aModalDlgs;
  VCM::CArray<long> m_aNonModalDlgs;
  VCM::CArray<long> m_aFloatingFrames;
  VCM::CArray<CPerspective*> m_aPerspectives;
  CPerspectivePtr m_tActivePerspective;
  VCM::CArray<IWndDetail*> m_aNodeWindows;
  VCM::CArray<CNodePtr> m_aCopyNodes;
  bool m_bCopyIsCut;
  long m_nActiveFloatingFrame;
  bool m_bFrameRegistration;
  TToolbarState m_nToolbarState;
  wxColour m_tThemeBackground;
  wxColour m_tThemeForeground;
  wxColour m_tBeingChanged;
  wxColour m_tBeingChangedByOthers;
  wxColour m_tLockedByOthers;
  wxColour m_tConflict;
  wxColour m_tOutOfDate;
  bool m_bColoursLoaded;
  int m_nGUITheme;
  VCM::CString m_strLastHelpLocation;
};

} // namespace VWX
} // namespace KOLVEX
