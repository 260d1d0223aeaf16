/*
 * Gives the canvas tests a designer in a frame of its own, and turns the state of the model, the
 * wx objects, the tree and the history into text that can be compared. The fixture puts a
 * recording tree in place of the real one unless told otherwise, so tests can read which tree
 * calls an edit made. Edits go through the canvas, after which CheckInStep walks the model and
 * reports each mismatch with the wx objects; an empty string means that they agree. On a shown
 * frame, Settle has to run before sizes or visibility are read, while ClickOn and Grab work on the
 * real screen and need an X display.
 */
#include "CanvasHarness.h"

#include "FormDump.h"

#include "VWESizerCtrlBase.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/sizer.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sstream>

namespace KOLVEX {
namespace TEST {

using VWE::CCtrlBase;

namespace {

std::string Utf8(const wxString& str)
{
  return std::string(str.utf8_str());
}

void SetItems(CCtrlBase* pCtrl, const wxTreeItemId& tItem)
{
  pCtrl->SetTreeItem(tItem);
}

void DumpInto(std::ostringstream& out, CCtrlBase* pCtrl, int nDepth)
{
  out << std::string(static_cast<size_t>(nDepth) * 2, ' ') << pCtrl->GetCtrlType() << " " << Utf8(pCtrl->GetName());
  if (!pCtrl->GetField().empty())
    out << " field=" << Utf8(pCtrl->GetField());
  // A stretch factor of 0, flag 0xF0 and border 5 print as "item=0/0xf0/5". The switch back to
  // decimal is needed because the stream keeps its number base, and the border and page numbers
  // after it would come out in hexadecimal.
  if (pCtrl->IsSizerItem())
    out << " item=" << pCtrl->GetStretchFactor() << "/0x" << std::hex << pCtrl->GetFlag() << std::dec << "/"
        << pCtrl->GetBorder();
  CCtrlBase* pParent = pCtrl->GetParent();
  if (pParent != nullptr && pParent->GetCtrlType() == CCtrlBase::ctrlNotebook)
  {
    // The page text comes from the wx book and not from the model, looked up by the control's
    // position among its siblings. The book must therefore have a page at that position.
    wxBookCtrlBase* pBook = wxDynamicCast(pParent->GetWindow(), wxBookCtrlBase);
    const int nPage = pParent->GetChildPosition(pCtrl);
    out << " page=" << nPage << ":" << Utf8(pBook->GetPageText(static_cast<size_t>(nPage)));
  }
  out << "\n";
  int nPos = 0;
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
    DumpInto(out, pChild, nDepth + 1);
}

void CheckChildren(std::ostringstream& out, CCtrlBase* pCtrl)
{
  const int nCount = pCtrl->GetChildCount();
  if (pCtrl->IsSizer())
  {
    wxSizer* pSizer = static_cast<VWE::CSizerCtrlBase*>(pCtrl)->GetSizer();
    if (static_cast<int>(pSizer->GetItemCount()) != nCount)
      out << Utf8(pCtrl->GetTreeText()) << ": " << pSizer->GetItemCount() << " items for " << nCount << " children\n";
    // The loop stops at the smaller of the two counts, so after a mismatch, already reported
    // above, the entries that exist on both sides are still compared.
    for (int i = 0; i < nCount && i < static_cast<int>(pSizer->GetItemCount()); ++i)
    {
      CCtrlBase* pChild = pCtrl->GetChildAt(i);
      wxSizerItem* pItem = pSizer->GetItem(static_cast<size_t>(i));
      // An item that holds a nested sizer has no window, so sizers are compared by their wxSizer
      // and other controls by their window.
      const bool bSame = pChild->IsSizer() ? pItem->GetSizer() == static_cast<VWE::CSizerCtrlBase*>(pChild)->GetSizer()
                                           : pItem->GetWindow() == pChild->GetWindow();
      if (!bSame)
        out << Utf8(pCtrl->GetTreeText()) << ": item " << i << " is not " << Utf8(pChild->GetTreeText()) << "\n";
    }
  }
  else if (pCtrl->GetCtrlType() == CCtrlBase::ctrlNotebook)
  {
    wxBookCtrlBase* pBook = wxDynamicCast(pCtrl->GetWindow(), wxBookCtrlBase);
    if (static_cast<int>(pBook->GetPageCount()) != nCount)
      out << "notebook: " << pBook->GetPageCount() << " pages for " << nCount << " children\n";
    for (int i = 0; i < nCount && i < static_cast<int>(pBook->GetPageCount()); ++i)
      if (pBook->GetPage(static_cast<size_t>(i)) != pCtrl->GetChildAt(i)->GetWindow())
        out << "notebook: page " << i << " is not child " << i << "\n";
  }
  else if (nCount > 0)
  {
    VWE::CSizerCtrlBase* pSizer = static_cast<VWE::CSizerCtrlBase*>(pCtrl->GetChildAt(0));
    // A window other than a notebook may have one child, and that child has to be the sizer set on
    // the window. IsSizer is tested before GetSizer is called.
    if (nCount != 1 || !pSizer->IsSizer() || pCtrl->GetWindow()->GetSizer() != pSizer->GetSizer())
      out << Utf8(pCtrl->GetTreeText()) << ": its window's sizer is not its child\n";
  }
}

void CheckInto(std::ostringstream& out, CCtrlBase* pCtrl)
{
  CCtrlBase* pParent = pCtrl->GetParent();
  // The parent in the model may be a sizer, whose GetWindow gives the window it lays out. A button
  // inside nested sizers is thus expected directly under the panel's window. Sizer controls are
  // skipped, having no window of their own.
  if (pParent != nullptr && !pCtrl->IsSizer() && pCtrl->GetWindow()->GetParent() != pParent->GetWindow())
    out << Utf8(pCtrl->GetTreeText()) << ": window parent is not " << Utf8(pParent->GetTreeText()) << "'s window\n";
  if (pParent != nullptr && pParent->GetChildPosition(pCtrl) < 0)
    out << Utf8(pCtrl->GetTreeText()) << ": not in its parent's child list\n";
  CheckChildren(out, pCtrl);
  int nPos = 0;
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
  {
    if (pChild->GetParent() != pCtrl)
      out << Utf8(pChild->GetTreeText()) << ": parent pointer is not " << Utf8(pCtrl->GetTreeText()) << "\n";
    CheckInto(out, pChild);
  }
}

} // namespace

wxTreeItemId CRecordingTree::NewItem(CCtrlBase* pCtrl)
{
  // The item is a running number dressed up as a pointer. It is distinct and valid for IsOk, but
  // points to nothing and must not be handed to a real tree control.
  const wxTreeItemId tItem(reinterpret_cast<void*>(++m_nLastItem));
  SetItems(pCtrl, tItem);
  int nPos = 0;
  // The whole subtree gets items, because a pasted container arrives in a single insert call and
  // its children need items for later calls that refer to them.
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
    NewItem(pChild);
  return tItem;
}

wxTreeItemId CRecordingTree::InsertCtrl(const wxTreeItemId&, CCtrlBase* pCtrl, const wxTreeItemId& tPrevious,
                                        bool bFirst)
{
  // A valid previous item wins over bFirst, so the flag shows up in the log only when there is no
  // sibling to insert behind.
  m_astrCalls.push_back("insert " + Utf8(pCtrl->GetTreeText()) +
                        (tPrevious.IsOk() ? " behind" : bFirst ? " first" : " last"));
  return NewItem(pCtrl);
}

void CRecordingTree::Delete(const wxTreeItemId&)
{
  m_astrCalls.push_back("delete");
}

void CRecordingTree::SetSelection(CCtrlBase* pCtrl)
{
  m_astrCalls.push_back("select " + Utf8(pCtrl->GetTreeText()));
}

VCM::CArray<VRO::TIssueField> TestFields()
{
  return FORMTOOL::SeedFields();
}

CCanvasFixture::CCanvasFixture(bool bShown, bool bRealTree)
  : m_tFields(TestFields()), m_pWindow(new wxFrame(nullptr, wxID_ANY, L"designer", wxDefaultPosition, wxSize(900, 600))),
    m_pDesigner(new VWE::CFrame(m_pWindow, &m_tFields))
{
  // The swap comes after the designer is constructed, so tree calls made during its construction
  // do not end up in the log.
  if (!bRealTree)
    m_pDesigner->m_pDisplayTree = &m_tTree;
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pDesigner, 1, wxEXPAND, 0);
  m_pWindow->SetSizer(pSizer);
  if (bShown)
  {
    m_pWindow->Show();
    Settle();
  }
}

CCanvasFixture::~CCanvasFixture()
{
  // The recording tree is a member of the fixture and not owned by the designer, so the pointer is
  // cleared before teardown begins.
  m_pDesigner->m_pDisplayTree = nullptr;
  m_pWindow->Destroy();
  // Destroy merely queues a top-level window for deletion. Processing idle carries it out now,
  // while the field list that the designer points to still exists.
  wxTheApp->ProcessIdle();
}

CCtrlBase* CCanvasFixture::Add(CCtrlBase* pParent, CCtrlBase::TCtrlType eKind)
{
  CCtrlBase* pCtrl = Canvas().AppendCtrl(pParent != nullptr ? pParent : Root(), eKind);
  // ASSERT_NE cannot be used in a function that returns a value, so a refused control is reported
  // and null still goes back to the caller.
  EXPECT_NE(pCtrl, nullptr) << "kind " << eKind << " refused";
  return pCtrl;
}

CCtrlBase* CCanvasFixture::AddTopSizer()
{
  return Add(nullptr, CCtrlBase::ctrlVerticalSizer);
}

namespace {

// The connection is made with the swapped form, which passes the user data as first argument; that
// is why the counter arrives here and the clock does not.
void CountFrame(int* pFrames)
{
  ++*pFrames;
}

// The toolkit applies a control's new style and allocates the sizes asked
// for in a frame of the window's clock, not when asked: on a busy machine
// a few turns of the loop may pass without one. Two frames, since the
// sizes the first allocates lay the window out again.
bool WaitForFrames(wxWindow& tWindow)
{
  GtkWidget* pWidget = tWindow.GetHandle();
  // A window that is not mapped draws no frames, so there is nothing to wait for and the result is
  // success. This lets Settle run on a hidden form.
  GdkFrameClock* pClock = gtk_widget_get_mapped(pWidget) ? gtk_widget_get_frame_clock(pWidget) : nullptr;
  if (pClock == nullptr)
    return true;
  int nFrames = 0;
  const gulong nHandler = g_signal_connect_swapped(pClock, "after-paint", G_CALLBACK(CountFrame), &nFrames);
  const bool bDone = WaitFor([&] {
    // Requested anew at each poll, because an idle clock draws no frame by itself and the count
    // would stay below 2.
    gdk_frame_clock_request_phase(pClock, GDK_FRAME_CLOCK_PHASE_LAYOUT);
    return nFrames >= 2;
  });
  // The handler writes to the local counter, so it has to be disconnected before this function
  // returns, also when the wait timed out.
  g_signal_handler_disconnect(pClock, nHandler);
  return bDone;
}

} // namespace

void CCanvasFixture::Settle()
{
  m_pWindow->Layout();
  m_pWindow->Update();
  EXPECT_TRUE(WaitForFrames(*m_pWindow)) << "the window's clock drew no frame";
  for (int i = 0; i < 10; ++i)
  {
    wxYield();
    wxMilliSleep(10);
  }
}

bool ClickOn(wxWindow* pWindow, wxPoint tAt)
{
  if (!WaitFor([&] { return pWindow->IsShownOnScreen(); }))
    return false;
  const wxSize tSize = pWindow->GetSize();
  // Without a given point the click goes to the middle: a window of 80 by 30 is clicked at (40,
  // 15). The point is relative to the window and converted to screen coordinates below.
  if (tAt == wxDefaultPosition)
    tAt = wxPoint(tSize.x / 2, tSize.y / 2);
  wxUIActionSimulator tSimulator;
  tSimulator.MouseMove(pWindow->ClientToScreen(tAt));
  // The pointer movement is processed before the button is pressed, so the window under the
  // pointer knows of it when the click arrives. The result true means that the click was sent, not
  // that a control reacted.
  for (int i = 0; i < 5; ++i)
  {
    wxYield();
    wxMilliSleep(10);
  }
  tSimulator.MouseClick();
  for (int i = 0; i < 10; ++i)
  {
    wxYield();
    wxMilliSleep(10);
  }
  return true;
}

// Read from the X server itself: the toolkit's screen device keeps a copy
// of the screen from its first use and shows later drawing only in part.
wxImage Grab(wxWindow* pWindow)
{
  pWindow->Update();
  const wxRect tRect = pWindow->GetScreenRect();
  Display* pDisplay = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  // Waits until the server has handled the drawing requests sent so far, otherwise the image could
  // show the window before its last repaint.
  XSync(pDisplay, False);
  XImage* pShot = XGetImage(pDisplay, DefaultRootWindow(pDisplay), tRect.x, tRect.y,
                            static_cast<unsigned>(tRect.width), static_cast<unsigned>(tRect.height), AllPlanes, ZPixmap);
  wxImage tImage(tRect.width, tRect.height);
  // If the server gives no image, the caller gets a black one of the same size, so its dimensions
  // can still be relied on.
  if (pShot == nullptr)
    return tImage;
  for (int y = 0; y < tRect.height; ++y)
    for (int x = 0; x < tRect.width; ++x)
    {
      // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, so a pixel of
      // 0x336699 becomes (51, 102, 153). The screen's visual must use this layout.
      const unsigned long nPixel = XGetPixel(pShot, x, y);
      tImage.SetRGB(x, y, (nPixel >> 16) & 0xFF, (nPixel >> 8) & 0xFF, nPixel & 0xFF);
    }
  XDestroyImage(pShot);
  return tImage;
}

std::string DumpModel(CCtrlBase* pRoot)
{
  std::ostringstream out;
  DumpInto(out, pRoot, 0);
  return out.str();
}

std::string CheckInStep(VWE::CDisplayPanel& canvas)
{
  std::ostringstream out;
  // The root has no parent in the model, so the window check in CheckInto passes over it and its
  // place in the canvas is checked here.
  if (canvas.m_pRootCtrl->GetWindow()->GetParent() != &canvas)
    out << "root: not a child of the canvas\n";
  CheckInto(out, canvas.m_pRootCtrl);
  return out.str();
}

std::vector<std::string> Entries(const VWE::CHistory& history)
{
  // The names are looked up by the number of the action type, so their order has to follow that
  // enumeration, and a new action type needs a name here.
  static const char* const apszActions[] = {"insert", "delete", "cut", "paste", "properties"};
  std::vector<std::string> astrEntries;
  for (int i = 0; i < history.m_atNodes.GetCount(); ++i)
  {
    const VWE::CHistoryNode& tEntry = history.m_atNodes.GetAt(i);
    std::ostringstream out;
    // An entry reads as action, control kind, control id, parent id, sibling id and action id, as
    // in "insert 4 12 3 -1 #7". The recording test cuts this text at its spaces, so a change of
    // the layout affects it.
    out << apszActions[tEntry.m_eActionType] << " " << tEntry.m_eCtrlType << " " << tEntry.m_nCtrlId << " "
        << tEntry.m_nParentId << " " << tEntry.m_nSiblingId << " #" << tEntry.m_nActionId;
    astrEntries.push_back(out.str());
  }
  return astrEntries;
}

namespace {

void TreeInto(std::ostringstream& out, wxTreeCtrl& tree, const wxTreeItemId& tItem, int nDepth)
{
  out << std::string(static_cast<size_t>(nDepth) * 2, ' ') << Utf8(tree.GetItemText(tItem)) << " ["
      << tree.GetItemImage(tItem) << "]\n";
  // The cookie keeps the place in one item's child list. Each level of the recursion has its own,
  // so walking the grandchildren does not disturb the loop above.
  wxTreeItemIdValue tCookie;
  for (wxTreeItemId tChild = tree.GetFirstChild(tItem, tCookie); tChild.IsOk(); tChild = tree.GetNextChild(tItem, tCookie))
    TreeInto(out, tree, tChild, nDepth + 1);
}

// Writes the same layout as TreeInto, but from the model, so the two texts can be compared
// directly. A change to one format has to be made in the other too.
void ExpectedInto(std::ostringstream& out, CCtrlBase* pCtrl, int nDepth)
{
  out << std::string(static_cast<size_t>(nDepth) * 2, ' ') << Utf8(pCtrl->GetTreeText()) << " ["
      << static_cast<int>(pCtrl->GetTreeImage()) << "]\n";
  int nPos = 0;
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
    ExpectedInto(out, pChild, nDepth + 1);
}

} // namespace

std::string DumpTree(wxTreeCtrl& tree)
{
  std::ostringstream out;
  // A tree without a root item gives an empty string.
  if (tree.GetRootItem().IsOk())
    TreeInto(out, tree, tree.GetRootItem(), 0);
  return out.str();
}

std::string ExpectedTree(CCtrlBase* pRoot)
{
  std::ostringstream out;
  ExpectedInto(out, pRoot, 0);
  return out.str();
}

std::string DumpHistory(const VWE::CHistory& history)
{
  std::ostringstream out;
  // The position and state are written too, because moving through the history can change them
  // while the entries stay the same.
  out << "position " << history.m_nPosition << " state " << history.m_nActiveState << " modified "
      << history.m_bModified << "\n";
  for (const std::string& strEntry : Entries(history))
    out << strEntry << "\n";
  return out.str();
}

} // namespace TEST
} // namespace KOLVEX
