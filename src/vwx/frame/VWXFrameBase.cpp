/*
 * Keeps the shared state of a frame window: its perspectives, floating frames, dialogs, detail
 * windows, node clipboard, pictures, colours and help. Perspectives and detail windows are held as
 * pointers and called directly, so they have to be unregistered before they go. Floating frames
 * and dialogs are held as window ids and looked up at each use, so a destroyed one is simply not
 * found. The image factory, the help controller and the status colours are set up at the first
 * request and then reused. The bulk operations, refresh, freeze and thaw, walk these lists in
 * turn.
 */
#include "VWXFrameBase.h"

#include "VROOptionsConfig.h"
#include "VWXApplication.h"
#include "VWXDlgConfig.h"
#include "VWXFloatingFrame.h"
#include "VWXHelpController.h"
#include "VWXHelpDefsHelper.h"
#include "VWXPerspective.h"
#include "VWXWndDetail.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/html/helpctrl.h>
#include <wx/imaglist.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int DARK_THEME = 2;
const wxColour DARK_BACKGROUND(45, 45, 48);
const wxColour DARK_FOREGROUND(241, 241, 241);
const wxColour LIGHT_FOREGROUND(45, 45, 48);
// Toolbar, contents, index, search, bookmarks and printing; no opening of
// other files.
const int HELP_WINDOW_STYLE = wxHF_DEFAULT_STYLE;
// The build stops if the toolkit's default style ever differs from this value, so a toolkit
// upgrade can't silently change which parts the help window shows.
static_assert(HELP_WINDOW_STYLE == 0x5F, "the help window's style");

// Zero stands for no window. The test is against zero and not for a positive id because the
// toolkit hands out negative ids to windows created with wxID_ANY. The result is null once the
// window has been destroyed.
wxWindow* WindowOf(long nId)
{
  return nId != 0 ? wxWindow::FindWindowById(nId) : nullptr;
}

// Takes out one entry only: an id registered twice is still listed once afterwards. An id that
// isn't listed changes nothing.
void RemoveFirst(VCM::CArray<long>& aIds, long nId)
{
  const int nIndex = aIds.FindIdx(nId);
  if (nIndex >= 0)
    aIds.RemoveAt(nIndex, 1);
}

} // namespace

const wchar_t CFrameBase::TB_SIZE_KEY[] = L"TB Size State";

CFrameBase::CFrameBase()
  : m_pImageFactory(nullptr), m_pHelpController(nullptr), m_aModalDlgs(0), m_aNonModalDlgs(0),
    m_aFloatingFrames(0), m_aPerspectives(0), m_aNodeWindows(0), m_aCopyNodes(0), m_bCopyIsCut(false),
    m_nActiveFloatingFrame(0), m_bFrameRegistration(true), m_nToolbarState(TOOLBAR_SMALL), m_bColoursLoaded(false),
    m_nGUITheme(0)
{
  const CDlgConfig tSettings(L"Main", 0, 0);
  // A missing setting reads as 0 and gives the small toolbar; any other number gives the large
  // one.
  m_nToolbarState = tSettings.Read(TB_SIZE_KEY, 0L) != 0 ? TOOLBAR_LARGE : TOOLBAR_SMALL;
  m_nGUITheme = VRO::COptionsConfig().GetGUITheme();
  const bool bDark = m_nGUITheme == DARK_THEME;
  m_tThemeBackground = bDark ? DARK_BACKGROUND : *wxWHITE;
  // Light themes draw text in the same near-black, 45/45/48, that the dark theme uses as its
  // background.
  m_tThemeForeground = bDark ? DARK_FOREGROUND : LIGHT_FOREGROUND;
}

CFrameBase::~CFrameBase()
{
  m_aNodeWindows.RemoveAll(true);
  m_aPerspectives.RemoveAll(true);
  m_tActivePerspective = CPerspectivePtr();
  // The frame owns both objects, so callers must not delete what GetImageFactory returns. Either
  // pointer is still null if it was never asked for, which delete accepts.
  delete m_pImageFactory;
  delete m_pHelpController;
}

// ---- Virtual operations ------------------------------------------------------------

void CFrameBase::SelectPerspective(CPerspectivePtr perspective, bool /*bFlag*/)
{
  // Set before the notification, so code that runs inside NtfPspChange and asks for the active
  // perspective already gets the new one. An empty pointer just clears the selection.
  m_tActivePerspective = perspective;
  if (perspective)
    perspective->NtfPspChange();
}

// Whatever follows, the active perspective never names one that has gone.
void CFrameBase::UnregisterPerspective(CPerspectivePtr perspective, bool /*bFlag*/)
{
  const int nIndex = m_aPerspectives.FindIdx(perspective.GetPerspective());
  if (nIndex < 0)
    return;
  // Removed before a successor is looked for, so the perspective that is leaving can't be chosen
  // again.
  m_aPerspectives.RemoveAt(nIndex, 1);
  if (m_tActivePerspective != perspective)
    return;
  m_tActivePerspective = CPerspectivePtr();
  VCM::CArray<CPerspective*> aLeft(0);
  // The successor is the most recently registered perspective that isn't a floating window. With
  // A, B and floating C registered and B active, unregistering B leaves A and C, and A is
  // selected. If only floating ones remain, none is active.
  GetFramePerspectives(aLeft);
  if (aLeft.GetCount() > 0)
    SelectPerspective(CPerspectivePtr(aLeft[aLeft.GetCount() - 1]), true);
}

// Does nothing at this level, like the message functions below; a call has no effect unless a
// derived frame supplies the behaviour.
void CFrameBase::LaunchAssociatedEditor(const VCM::CString&) {}

void CFrameBase::EndNonModalDialog(wxWindow* pWindow)
{
  if (pWindow != nullptr)
    RemoveFirst(m_aNonModalDlgs, pWindow->GetId());
}

void CFrameBase::DisplayInfoMsg(const wxString&) {}

void CFrameBase::DisplayNtfMsg(const wxString&) {}

void CFrameBase::DisplayWarningMsg(const wxString&) {}

void CFrameBase::DisplayErrorMsg(const wxString&, bool) {}

void CFrameBase::SetToolbarStatus(TToolbarState nState)
{
  // Changes the state in memory only. The stored setting read by the constructor is not written
  // here.
  m_nToolbarState = nState;
}

void CFrameBase::OnPspRegistered(CPerspectivePtr&) {}

// ---- Perspectives ------------------------------------------------------------------

void CFrameBase::RegisterPerspective(CPerspectivePtr perspective)
{
  if (!perspective || m_aPerspectives.Find(perspective.GetPerspective()))
    return;
  // The hook runs before the perspective is listed, so a walk over the registered perspectives
  // from inside it won't meet the new one. It receives the pointer by reference, and what it
  // leaves there is what gets added.
  OnPspRegistered(perspective);
  m_aPerspectives.Add(perspective.GetPerspective());
}

// Appends to the caller's array without emptying it, in order of registration.
void CFrameBase::GetFramePerspectives(VCM::CArray<CPerspective*>& aPerspectives) const
{
  for (int i = 0; i < m_aPerspectives.GetCount(); ++i)
  {
    if (m_aPerspectives[i]->GetType() != PSP_FLOATING_WINDOW)
      aPerspectives.Add(m_aPerspectives[i]);
  }
}

void CFrameBase::RefreshPerspectiveWnds()
{
  if (m_tActivePerspective)
    m_tActivePerspective->RefreshWnd();
}

// ---- Floating frames ---------------------------------------------------------------

void CFrameBase::RegisterFloatingFrame(CFloatingFrame* pFrame)
{
  if (pFrame != nullptr)
    m_aFloatingFrames.Add(pFrame->GetId());
}

bool CFrameBase::UnregisterFloatingFrame(CFloatingFrame* pFrame)
{
  if (pFrame == nullptr)
    return false;
  // The active id is also dropped when its window no longer exists, whichever frame is being
  // unregistered. This happens before the list is searched, so it takes effect even for a frame
  // that was never registered and for which the result is false.
  if (m_nActiveFloatingFrame == 0 || WindowOf(m_nActiveFloatingFrame) == nullptr ||
      m_nActiveFloatingFrame == pFrame->GetId())
    m_nActiveFloatingFrame = 0;
  const int nIndex = m_aFloatingFrames.FindIdx(pFrame->GetId());
  if (nIndex < 0)
    return false;
  m_aFloatingFrames.RemoveAt(nIndex, 1);
  return true;
}

void CFrameBase::ActivateFloatingFrame(CFloatingFrame* pFrame)
{
  // While registration is switched off, activations are ignored and the previous active frame
  // stays recorded.
  if (m_bFrameRegistration)
    m_nActiveFloatingFrame = pFrame != nullptr ? pFrame->GetId() : 0;
}

CFloatingFrame* CFrameBase::GetActiveFloatingFrame() const
{
  // The cast gives null both for no window and for an id that now belongs to another kind of
  // window. A frame that is closed but not yet destroyed doesn't count as active either.
  CFloatingFrame* pFrame = dynamic_cast<CFloatingFrame*>(WindowOf(m_nActiveFloatingFrame));
  return pFrame != nullptr && !pFrame->IsClosed() ? pFrame : nullptr;
}

// Closing a window unregisters it while this runs, so the walk goes over
// the ids as they were at the start.
void CFrameBase::CloseRegistered(VCM::CArray<long>& aIds)
{
  const VCM::CArray<long> aOpen(aIds);
  for (int i = 0; i < aOpen.GetCount(); ++i)
  {
    // Looked up again at each step, because closing one window may have destroyed another further
    // down the list. Close(true) tells the window that it can't veto.
    if (wxWindow* pWindow = WindowOf(aOpen[i]))
      pWindow->Close(true);
  }
  // Drops the ids of windows that were already gone or did not unregister themselves while
  // closing.
  aIds.RemoveAll(false);
}

void CFrameBase::DestroyFloatingFrames()
{
  CloseRegistered(m_aFloatingFrames);
}

// ---- Dialogs -----------------------------------------------------------------------

void CFrameBase::RunNonModalDialog(wxWindow* pWindow)
{
  if (pWindow != nullptr)
    m_aNonModalDlgs.Add(pWindow->GetId());
}

void CFrameBase::DestroyNonModalDlgs()
{
  CloseRegistered(m_aNonModalDlgs);
}

void CFrameBase::RunModalDialog(wxWindow* pWindow)
{
  if (pWindow != nullptr)
    m_aModalDlgs.Add(pWindow->GetId());
}

// Modal dialogs nest, so the list works as a stack and this form ends the innermost one. An empty
// list is left as it is.
void CFrameBase::EndModalDialog()
{
  if (m_aModalDlgs.GetCount() > 0)
    m_aModalDlgs.RemoveAt(m_aModalDlgs.GetCount() - 1, 1);
}

void CFrameBase::EndModalDialog(wxWindow* pWindow)
{
  const long nId = pWindow != nullptr ? pWindow->GetId() : wxID_NONE;
  // Searched from the top so that the latest entry goes first: with ids 101, 102, 101, ending 101
  // leaves 101, 102.
  for (int i = m_aModalDlgs.GetCount() - 1; i >= 0; --i)
    if (m_aModalDlgs[i] == nId)
    {
      m_aModalDlgs.RemoveAt(i, 1);
      return;
    }
}

wxWindow* CFrameBase::GetTopModalDlg() const
{
  return WindowOf(m_aModalDlgs[m_aModalDlgs.GetCount() - 1]);
}

// ---- Detail windows ----------------------------------------------------------------

void CFrameBase::RegisterNodeWindow(IWndDetail* pWindow)
{
  // A window is listed once however often it registers, so it is refreshed and frozen once per
  // pass and a single unregistering removes it completely.
  if (pWindow != nullptr && !m_aNodeWindows.Find(pWindow))
    m_aNodeWindows.Add(pWindow);
}

void CFrameBase::UnregisterNodeWindow(IWndDetail* pWindow)
{
  const int nIndex = m_aNodeWindows.FindIdx(pWindow);
  if (nIndex >= 0)
    m_aNodeWindows.RemoveAt(nIndex, 1);
}

// Perspectives are told first, then floating frames showing this node get its tree text as their
// new title, and the detail windows registered directly with the frame come last.
void CFrameBase::RefreshNodeWindows(CNodePtr node, bool bFlag)
{
  for (int i = 0; i < m_aPerspectives.GetCount(); ++i)
    m_aPerspectives[i]->RefreshNodeWindows(node, bFlag);
  for (int i = 0; i < m_aFloatingFrames.GetCount(); ++i)
  {
    CFloatingFrame* pFrame = dynamic_cast<CFloatingFrame*>(WindowOf(m_aFloatingFrames[i]));
    if (pFrame != nullptr && pFrame->GetNode() == node)
      pFrame->SetTitle(node->GetTreeTxt());
  }
  for (int i = 0; i < m_aNodeWindows.GetCount(); ++i)
    m_aNodeWindows[i]->Refresh(node, bFlag);
}

// The application's busy cursor, which its idle pass ends: one begun on
// the toolkit directly had no end, and stayed on for the rest of the
// process.
void CFrameBase::FreezeDisplayWindow()
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->BeginBusyCursor();
  for (int i = 0; i < m_aPerspectives.GetCount(); ++i)
    m_aPerspectives[i]->FreezeDisplayWindow();
  for (int i = 0; i < m_aNodeWindows.GetCount(); ++i)
    m_aNodeWindows[i]->FreezeWnd();
}

// The busy cursor ends with the application's next idle pass.
void CFrameBase::ThawDisplayWindow(bool bRepopulate)
{
  for (int i = 0; i < m_aPerspectives.GetCount(); ++i)
    m_aPerspectives[i]->ThawDisplayWindow(bRepopulate);
  for (int i = 0; i < m_aNodeWindows.GetCount(); ++i)
    m_aNodeWindows[i]->ThawWnd(true);
}

// ---- Node clipboard ----------------------------------------------------------------

void CFrameBase::SetCopyNodes(const VCM::CArray<CNodePtr>& aNodes, bool bCut)
{
  // The outgoing nodes are reset before the list is overwritten, since afterwards they can't be
  // reached from here.
  for (int i = 0; i < m_aCopyNodes.GetCount(); ++i)
    m_aCopyNodes[i]->SetDirty(false);
  m_aCopyNodes = aNodes;
  m_bCopyIsCut = bCut;
  for (int i = 0; i < m_aCopyNodes.GetCount(); ++i)
    m_aCopyNodes[i]->SetDirty(false);
}

void CFrameBase::GetCopyNodes(VCM::CArray<CNodePtr>& aNodes, bool& bCut) const
{
  aNodes = m_aCopyNodes;
  bCut = m_bCopyIsCut;
}

void CFrameBase::AddCopyNode(CNodePtr node)
{
  // The cut flag stays as it was, so a node added to a cut list counts as being cut too.
  m_aCopyNodes.Add(node);
}

void CFrameBase::EmptyCopyNodes()
{
  for (int i = 0; i < m_aCopyNodes.GetCount(); ++i)
    m_aCopyNodes[i]->SetDirty(false);
  m_aCopyNodes.RemoveAll(false);
  m_bCopyIsCut = false;
}

bool CFrameBase::IsNodeBeingCut(CNodePtr node) const
{
  // Nodes that were merely copied give false, although they are in the same list.
  return m_bCopyIsCut && m_aCopyNodes.Find(node);
}

void CFrameBase::PurgeCopyNode(const CNode* pNode)
{
  // Walks backwards so that a removal doesn't shift entries still to be visited; every entry for
  // the node goes, not just the first. The comparison is by address, so a plain pointer is enough.
  for (int i = m_aCopyNodes.GetCount() - 1; i >= 0; --i)
  {
    if (static_cast<CNode*>(m_aCopyNodes[i]) == pNode)
      m_aCopyNodes.RemoveAt(i, 1);
  }
}

VCM::CString CFrameBase::GetTempFilePath(const VCM::CString& strName)
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetTempFilePath(strName) : VCM::CString();
}

// ---- Pictures and colours ------------------------------------------------------------

CImageFactory* CFrameBase::GetImageFactory()
{
  if (m_pImageFactory == nullptr)
  {
    m_pImageFactory = new CImageFactory;
    // The resource path is set only here, when the factory is created, so the application object
    // has to exist before the first picture is requested.
    if (CApplication* pApp = CApplication::GetInstance())
      m_pImageFactory->SetResourcePath(pApp->GetResourceArchivePath());
  }
  return m_pImageFactory;
}

wxImageList* CFrameBase::GetImageList()
{
  return GetImageFactory()->GetImageList();
}

wxImageList* CFrameBase::GetCheckedImageList()
{
  return GetImageFactory()->GetCheckedImageList();
}

wxBitmap CFrameBase::GetToolbarBitmap(ETBImageId nId)
{
  return GetImageFactory()->GetToolbarBitmap(nId);
}

wxBitmap CFrameBase::GetToolbarDisabledBitmap(ETBImageId nId)
{
  return GetImageFactory()->GetToolbarDisabledBitmap(nId);
}

wxBitmap CFrameBase::GetBigToolbarBitmap(ETBImageId nId)
{
  return GetImageFactory()->GetBigToolbarBitmap(nId);
}

wxBitmap CFrameBase::GetBigToolbarDisabledBitmap(ETBImageId nId)
{
  return GetImageFactory()->GetBigToolbarDisabledBitmap(nId);
}

wxBitmap CFrameBase::GetButtonBitmap(EBtnImageId nId)
{
  return GetImageFactory()->GetButtonBitmap(nId);
}

wxHtmlHelpController* CFrameBase::CreateHelpController()
{
  return new CHelpController(HELP_WINDOW_STYLE);
}

namespace {

// The controller's record of the book at that path (without extension).
const wxHtmlBookRecord* FindBook(wxHtmlHelpController& tHelp, const wxString& strBookPath)
{
  // The records name their books by URL, so the path is converted before comparing. The closing
  // dot keeps names with a common beginning apart: "guide." matches guide.hhp but not guide2.hhp.
  const wxString strStem = wxFileSystem::FileNameToURL(wxFileName(strBookPath)) + L".";
  const wxHtmlBookRecArray& aBooks = tHelp.GetHelpData()->GetBookRecArray();
  for (size_t i = 0; i < aBooks.GetCount(); ++i)
    if (aBooks[i].GetBookFile().StartsWith(strStem))
      return &aBooks[i];
  return nullptr;
}

} // namespace

// A book that does not open shows nothing: the controller would otherwise
// open an empty help window. Once several books are open the controller
// shows the first book's start as the contents and looks a page name up in
// every book in turn, so the page is named by its full address in its own
// book.
void CFrameBase::LaunchHelp(const VCM::CString& strLocation)
{
  // Recorded before any of the early returns, so it holds the last location asked for, even if
  // nothing could be shown.
  m_strLastHelpLocation = strLocation;
  // If no controller could be created, the call ends below and the next one tries again.
  if (m_pHelpController == nullptr)
    m_pHelpController = CreateHelpController();
  const CApplication* pApp = CApplication::GetInstance();
  const VCM::CString strHelpDir = pApp != nullptr ? pApp->GetHelpLocation() : VCM::CString();
  if (strHelpDir.empty() || m_pHelpController == nullptr)
    return;
  VCM::CString strBook, strPage;
  CHelpDefsHelper::SplitLocation(strLocation, strBook, strPage);
  // For help directory /help, book guide and page intro.htm, the path is /help/guide, without
  // extension, and the page is then shown by its full address within that book.
  const VCM::CString strBookPath = strHelpDir + L"/" + strBook;
  if (!m_pHelpController->Initialize(strBookPath))
    return;
  const wxHtmlBookRecord* pBook = FindBook(*m_pHelpController, strBookPath);
  if (strPage.empty())
  {
    m_pHelpController->DisplayContents();
    // The record points into the controller's own array, so comparing addresses tells whether this
    // is the first book. If it is, the contents call has already shown its start and no second
    // jump is needed.
    if (pBook != nullptr && pBook != &m_pHelpController->GetHelpData()->GetBookRecArray()[0])
      m_pHelpController->DisplaySection(pBook->GetFullPath(pBook->GetStart()));
  }
  else
    m_pHelpController->DisplaySection(pBook != nullptr ? pBook->GetFullPath(strPage) : wxString(strPage));
}

wxBitmap CFrameBase::GetWizardLogoBitmap()
{
  return GetImageFactory()->GetWizardLogoBitmap();
}

wxBitmap CFrameBase::GetMessageBoxBitmap(unsigned int nStyle)
{
  return GetImageFactory()->GetMessageBoxBitmap(nStyle);
}

void CFrameBase::AddTBTool(wxToolBarBase* pToolBar, int nCommand, EImageId nImage, const wchar_t* pszShortHelp,
                           const wchar_t* pszLongHelp)
{
  // A command already on the toolbar is left untouched, so repeated calls don't add duplicates.
  // The caller still has to call Realize on the toolbar for new tools to appear.
  if (pToolBar == nullptr || pToolBar->FindById(nCommand) != nullptr)
    return;
  pToolBar->AddTool(nCommand, wxEmptyString, GetImageList()->GetBitmap(nImage), wxNullBitmap, wxITEM_NORMAL,
                    pszShortHelp != nullptr ? pszShortHelp : L"", pszLongHelp != nullptr ? pszLongHelp : L"");
}

void CFrameBase::AddTBTool(wxToolBarBase* pToolBar, int nCommand, bool bSmall, ETBImageId nImage,
                           const wchar_t* pszShortHelp, const wchar_t* pszLongHelp)
{
  if (pToolBar == nullptr || pToolBar->FindById(nCommand) != nullptr)
    return;
  // Both pictures come from the same size set, so a tool keeps its size when it is disabled.
  const wxBitmap tNormal = bSmall ? GetToolbarBitmap(nImage) : GetBigToolbarBitmap(nImage);
  const wxBitmap tDisabled = bSmall ? GetToolbarDisabledBitmap(nImage) : GetBigToolbarDisabledBitmap(nImage);
  pToolBar->AddTool(nCommand, wxEmptyString, tNormal, tDisabled, wxITEM_NORMAL,
                    pszShortHelp != nullptr ? pszShortHelp : L"", pszLongHelp != nullptr ? pszLongHelp : L"");
}

wxIconBundle CFrameBase::GetIconFromBmp(const wxBitmap& tBitmap)
{
  if (tBitmap.IsOk())
  {
    wxIcon tIcon;
    tIcon.CopyFromBitmap(tBitmap);
    if (tIcon.IsOk())
      return wxIconBundle(tIcon);
  }
  // Reached for an invalid bitmap and for one that can't be turned into an icon; callers can
  // therefore pass an empty bitmap to ask for the application's icon.
  return GetImageFactory()->GetKolvexIcon();
}

wxIconBundle CFrameBase::GetIconFromID(ETBImageId nId)
{
  return GetIconFromBmp(GetToolbarBitmap(nId));
}

wxIconBundle CFrameBase::GetIconFromID(EImageId nId)
{
  if (nId == IMG_APPLICATION)
    return GetImageFactory()->GetKolvexIcon();
  wxImageList* pList = GetImageList();
  // Ids run from 0, so in a list of 40 images 39 is the last usable one; 40 gives an empty bitmap
  // and so the application's icon.
  return GetIconFromBmp(nId < pList->GetImageCount() ? pList->GetBitmap(nId) : wxBitmap());
}

void CFrameBase::EnsureColours()
{
  if (!m_bColoursLoaded)
    LoadColours();
}

// Like the other colour getters, returns a reference to the member itself. A later LoadColours
// changes what a kept reference shows, so copy the colour if it must stay the same.
const wxColour& CFrameBase::GetBeingChangedColour()
{
  EnsureColours();
  return m_tBeingChanged;
}

const wxColour& CFrameBase::GetBeingChangedByOthersColour()
{
  EnsureColours();
  return m_tBeingChangedByOthers;
}

const wxColour& CFrameBase::GetLockedByOthersColour()
{
  EnsureColours();
  return m_tLockedByOthers;
}

const wxColour& CFrameBase::GetConflictColour()
{
  EnsureColours();
  return m_tConflict;
}

const wxColour& CFrameBase::GetOutOfDateColour()
{
  EnsureColours();
  return m_tOutOfDate;
}

// Reads the options afresh each time it is called, whereas the getters reach it only until the
// colours have been loaded once. A direct call therefore picks up changed options.
void CFrameBase::LoadColours()
{
  const VRO::COptionsConfig tOptions;
  m_tBeingChanged = wxColour(tOptions.GetBeingChangedColour(false));
  m_tBeingChangedByOthers = wxColour(tOptions.GetBeingChangedByOthersColour(false));
  m_tLockedByOthers = wxColour(tOptions.GetLockedByOthersColour(false));
  m_tConflict = wxColour(tOptions.GetConflictColour(false));
  m_tOutOfDate = wxColour(tOptions.GetOutOfDateColour(false));
  m_bColoursLoaded = true;
}

} // namespace VWX
} // namespace KOLVEX
