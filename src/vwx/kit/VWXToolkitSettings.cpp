#include "VWXToolkitSettings.h"

#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>

namespace KOLVEX {
namespace VWX {

void CToolkitSettings::SetProgramName(const char* pszName)
{
  g_set_prgname(pszName);
}

void CToolkitSettings::SetLeftToRight()
{
  gtk_widget_set_default_direction(GTK_TEXT_DIR_LTR);
}

// The item's own closures go, so no key reaches it; its label is then told
// the key to show, which GTK draws without a binding.
void CToolkitSettings::ShowKeyUnbound(wxMenu* pMenu, wxMenuItem* pItem)
{
  GtkWidget* pWidget = pItem != nullptr ? pItem->GetMenuItem() : nullptr;
  const std::unique_ptr<wxAcceleratorEntry> pKey(pItem != nullptr ? pItem->GetAccel() : nullptr);
  if (pMenu == nullptr || pWidget == nullptr || pKey == nullptr || pMenu->m_accel == nullptr)
    return;
  GList* pClosures = gtk_widget_list_accel_closures(pWidget);
  for (GList* pEntry = pClosures; pEntry != nullptr; pEntry = pEntry->next)
  {
    GClosure* pClosure = static_cast<GClosure*>(pEntry->data);
    if (gtk_accel_group_from_accel_closure(pClosure) == pMenu->m_accel)
      gtk_accel_group_disconnect(pMenu->m_accel, pClosure);
  }
  g_list_free(pClosures);
  GtkWidget* pLabel = gtk_bin_get_child(GTK_BIN(pWidget));
  if (pLabel == nullptr || !GTK_IS_ACCEL_LABEL(pLabel))
    return;
  const int nFlags = pKey->GetFlags();
  const int nMods = ((nFlags & wxACCEL_CTRL) != 0 ? GDK_CONTROL_MASK : 0) |
                    ((nFlags & wxACCEL_SHIFT) != 0 ? GDK_SHIFT_MASK : 0) | ((nFlags & wxACCEL_ALT) != 0 ? GDK_MOD1_MASK : 0);
  const guint nKey = gdk_unicode_to_keyval(static_cast<guint32>(wxTolower(pKey->GetKeyCode())));
  gtk_accel_label_set_accel(GTK_ACCEL_LABEL(pLabel), nKey, static_cast<GdkModifierType>(nMods));
}

void CToolkitSettings::PrepareFirstShow(wxTopLevelWindow* pWindow)
{
  GtkWidget* pWidget = pWindow != nullptr ? pWindow->GetHandle() : nullptr;
  if (pWidget == nullptr || !GTK_IS_WINDOW(pWidget) || gtk_widget_get_realized(pWidget) ||
      gtk_widget_get_visible(pWidget))
    return;
  GrowToLeastSizes(pWindow);
  GrowToSizer(pWindow);
  AllocateOwnSize(pWindow);
}

namespace {

// A trial layout far larger than any least size.
const int TRIAL_SIDE = 1000;

bool MayShow(GtkPolicyType nPolicy)
{
  return nPolicy == GTK_POLICY_ALWAYS || nPolicy == GTK_POLICY_AUTOMATIC;
}

// The room a bar has its least length in: what the scrolled window kept
// apart from the bar in the trial, and never less than the other bar.
int BarRoom(int nBarLeast, int nTrial, int nBarTrial, int nOtherBar)
{
  const int nApart = nTrial - nBarTrial;
  return nBarLeast + (nApart >= nOtherBar ? nApart : nApart + nOtherBar);
}

} // namespace

// GTK answers a scrolled window's least size with its bars as they will be
// once it is mapped (thin overlays), but lays its first allocation out
// with full bars, and its overlays leave a bar less than its length beside
// the other: a bar then gets less than its least length. A trial layout
// with the bars that may show tells how much room each needs.
wxSize CToolkitSettings::ScrolledLeastSize(GtkWidget* pScrolled, const wxSize& tLeast)
{
  GtkScrolledWindow* pWindow = GTK_SCROLLED_WINDOW(pScrolled);
  GtkPolicyType nHorizontal = GTK_POLICY_NEVER;
  GtkPolicyType nVertical = GTK_POLICY_NEVER;
  gtk_scrolled_window_get_policy(pWindow, &nHorizontal, &nVertical);
  GtkWidget* pVBar = gtk_scrolled_window_get_vscrollbar(pWindow);
  GtkWidget* pHBar = gtk_scrolled_window_get_hscrollbar(pWindow);
  const bool bVertical = MayShow(nVertical) && pVBar != nullptr && gtk_widget_get_visible(pVBar);
  const bool bHorizontal = MayShow(nHorizontal) && pHBar != nullptr && gtk_widget_get_visible(pHBar);
  if (!bVertical && !bHorizontal)
    return tLeast;
  gtk_scrolled_window_set_policy(pWindow, bHorizontal ? GTK_POLICY_ALWAYS : nHorizontal,
                                 bVertical ? GTK_POLICY_ALWAYS : nVertical);
  GtkRequisition tTrialLeast;
  gtk_widget_get_preferred_size(pScrolled, &tTrialLeast, nullptr);
  GtkAllocation tTrial = {0, 0, std::max(tTrialLeast.width, TRIAL_SIDE), std::max(tTrialLeast.height, TRIAL_SIDE)};
  gtk_widget_size_allocate(pScrolled, &tTrial);
  GtkRequisition tVBar = {0, 0};
  GtkRequisition tHBar = {0, 0};
  GtkAllocation tVBarTrial = {0, 0, 0, 0};
  GtkAllocation tHBarTrial = {0, 0, 0, 0};
  if (bVertical)
  {
    gtk_widget_get_preferred_size(pVBar, &tVBar, nullptr);
    gtk_widget_get_allocation(pVBar, &tVBarTrial);
  }
  if (bHorizontal)
  {
    gtk_widget_get_preferred_size(pHBar, &tHBar, nullptr);
    gtk_widget_get_allocation(pHBar, &tHBarTrial);
  }
  gtk_scrolled_window_set_policy(pWindow, nHorizontal, nVertical);
  wxSize tSize = tLeast;
  if (bVertical)
    tSize.y = std::max(tSize.y, BarRoom(tVBar.height, tTrial.height, tVBarTrial.height, tHBar.height));
  if (bHorizontal)
    tSize.x = std::max(tSize.x, BarRoom(tHBar.width, tTrial.width, tHBarTrial.width, tVBar.width));
  return tSize;
}

// The class's own measure: the widget's, it would answer with the size
// wxWidgets last asked of it.
int CToolkitSettings::LeastWidth(const wxWindow& window)
{
  GtkWidget* pWidget = window.GetHandle();
  if (pWidget == nullptr)
    return 0;
  int nLeast = 0;
  int nNatural = 0;
  GTK_WIDGET_GET_CLASS(pWidget)->get_preferred_width(pWidget, &nLeast, &nNatural);
  return nLeast;
}

wxSize CToolkitSettings::ScrollBarsLeastSize(const wxWindow& window)
{
  GtkWidget* pWidget = window.GetHandle();
  if (pWidget == nullptr || !GTK_IS_SCROLLED_WINDOW(pWidget))
    return wxSize(0, 0);
  // Every bar the window has, whatever its policy now: wxWidgets turns a
  // bar on only once the contents need it, after the window was laid out.
  GtkScrolledWindow* pWindow = GTK_SCROLLED_WINDOW(pWidget);
  GtkWidget* pVBar = gtk_scrolled_window_get_vscrollbar(pWindow);
  GtkWidget* pHBar = gtk_scrolled_window_get_hscrollbar(pWindow);
  GtkRequisition tVBar = {0, 0};
  GtkRequisition tHBar = {0, 0};
  if (pVBar != nullptr)
    gtk_widget_get_preferred_size(pVBar, &tVBar, nullptr);
  if (pHBar != nullptr)
    gtk_widget_get_preferred_size(pHBar, &tHBar, nullptr);
  // Laid out with full bars, each bar has its length less the other's side.
  return wxSize(tHBar.width + tVBar.width, tVBar.height + tHBar.height);
}

// Windows of their own (dialogs, frames) are prepared when they are shown.
// What GTK lays out is what GTK holds visible: a notebook's pages besides
// the current one are hidden to wxWidgets, not to GTK. The least size
// becomes the child's least size for its sizer too, which otherwise places
// it at the smaller size wxWidgets has in mind.
void CToolkitSettings::GrowToLeastSizes(wxWindow* pParent)
{
  for (wxWindow* pChild : pParent->GetChildren())
  {
    GtkWidget* pWidget = pChild->GetHandle();
    if (pChild->IsTopLevel() || pWidget == nullptr || !gtk_widget_get_visible(pWidget))
      continue;
    // Read first: the toolkit hears a trial layout as the child's size.
    const wxSize tSize = pChild->GetSize();
    // wxWidgets asks GTK for the child's current size as its size request,
    // which GTK answers as its least: measured with it, every child's least
    // would be the size of the first layout, and the window could never be
    // made smaller than it first opened. The request is put back at once.
    int nRequestWidth = -1;
    int nRequestHeight = -1;
    gtk_widget_get_size_request(pWidget, &nRequestWidth, &nRequestHeight);
    gtk_widget_set_size_request(pWidget, -1, -1);
    // The height at the width the child has: at its least width a wrapping
    // label would answer the height of its narrowest wrap, far more lines
    // than the layout gives it.
    int nLeastWidth = 0;
    gtk_widget_get_preferred_width(pWidget, &nLeastWidth, nullptr);
    int nLeastHeight = 0;
    gtk_widget_get_preferred_height_for_width(pWidget, std::max(nLeastWidth, tSize.x), &nLeastHeight, nullptr);
    gtk_widget_set_size_request(pWidget, nRequestWidth, nRequestHeight);
    wxSize tLeast(nLeastWidth, nLeastHeight);
    if (GTK_IS_SCROLLED_WINDOW(pWidget))
      tLeast = ScrolledLeastSize(pWidget, tLeast);
    const wxSize tGrown(std::max(tLeast.x, tSize.x), std::max(tLeast.y, tSize.y));
    if (tGrown != pChild->GetSize())
      pChild->SetSize(tGrown);
    const wxSize tEffective = pChild->GetEffectiveMinSize();
    wxSize tMin = pChild->GetMinSize();
    if (tLeast.x > tEffective.x)
      tMin.x = tLeast.x;
    if (tLeast.y > tEffective.y)
      tMin.y = tLeast.y;
    if (tMin != pChild->GetMinSize())
      pChild->SetMinSize(tMin);
    GrowToLeastSizes(pChild);
  }
}

// A dialog is fitted to what its sizer needed, and the children's new least
// sizes may need more. A frame keeps the size it was given, the user's or
// the screen's share.
void CToolkitSettings::GrowToSizer(wxTopLevelWindow* pWindow)
{
  wxSizer* pSizer = pWindow->GetSizer();
  if (pSizer == nullptr || dynamic_cast<wxDialog*>(pWindow) == nullptr)
    return;
  const wxSize tNeed = pWindow->ClientToWindowSize(pSizer->GetMinSize());
  const wxSize tSize = pWindow->GetSize();
  const wxSize tGrown(std::max(tNeed.x, tSize.x), std::max(tNeed.y, tSize.y));
  if (tGrown != tSize)
    pWindow->SetSize(tGrown);
  const wxSize tMin = pWindow->GetMinSize();
  if (tMin.IsFullySpecified() && (tNeed.x > tMin.x || tNeed.y > tMin.y))
    pWindow->SetMinSize(wxSize(std::max(tNeed.x, tMin.x), std::max(tNeed.y, tMin.y)));
}

void CToolkitSettings::AllocateOwnSize(wxTopLevelWindow* pWindow)
{
  GtkWidget* pWidget = pWindow->GetHandle();
  // The size wxWidgets has asked of the window without its decorations, and
  // never less than what the window's contents need.
  int nWidth = 0;
  int nHeight = 0;
  gtk_window_get_size(GTK_WINDOW(pWidget), &nWidth, &nHeight);
  GtkRequisition tLeast;
  gtk_widget_get_preferred_size(pWidget, &tLeast, nullptr);
  GtkAllocation tAllocation;
  tAllocation.x = 0;
  tAllocation.y = 0;
  tAllocation.width = std::max({nWidth, tLeast.width, 1});
  tAllocation.height = std::max({nHeight, tLeast.height, 1});
  gtk_widget_set_allocation(pWidget, &tAllocation);
}

} // namespace VWX
} // namespace KOLVEX
