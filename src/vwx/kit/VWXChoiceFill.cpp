#include "VWXChoiceFill.h"

#include <wx/ctrlsub.h>

#include <glib-object.h>
#include <gtk/gtk.h>

namespace KOLVEX {
namespace VWX {

namespace {

// The menu a drop-down pops up, attached to it, that shows the drop-down's
// own list; null where its popup is none such (a list-style popup, another
// kind of control).
GtkWidget* MenuShowing(GtkComboBox* pCombo, GtkTreeModel* pModel)
{
  for (GList* pEntry = gtk_menu_get_for_attach_widget(GTK_WIDGET(pCombo)); pEntry != nullptr; pEntry = pEntry->next)
  {
    GObject* pMenu = G_OBJECT(pEntry->data);
    GParamSpec* pSpec = g_object_class_find_property(G_OBJECT_GET_CLASS(pMenu), "model");
    if (pSpec == nullptr || !g_type_is_a(pSpec->value_type, GTK_TYPE_TREE_MODEL) ||
        (pSpec->flags & G_PARAM_READWRITE) != G_PARAM_READWRITE)
      continue;
    GtkTreeModel* pShown = nullptr;
    g_object_get(pMenu, "model", &pShown, nullptr);
    if (pShown != nullptr)
      g_object_unref(pShown);
    if (pShown == pModel)
      return GTK_WIDGET(pMenu);
  }
  return nullptr;
}

// The menu looks its item up among all its items for every row the
// drop-down measures or draws, to grey out the rows whose cells say they are
// insensitive: with thousands of entries each showing of the control and
// each change of its selection took seconds. No entry of ours ever says so,
// so the menu is let off that look-up once, for the control's life.
void StopFollowingSensitivity(GtkComboBox* pCombo, GtkWidget* pMenu)
{
  static const char KEY[] = "kolvex-choice-fill-sensitivity";
  if (g_object_get_data(G_OBJECT(pMenu), KEY) != nullptr)
    return;
  GtkCellArea* pArea = gtk_cell_layout_get_area(GTK_CELL_LAYOUT(pCombo));
  const guint nSignal = g_signal_lookup("apply-attributes", GTK_TYPE_CELL_AREA);
  if (pArea == nullptr || nSignal == 0)
    return;
  g_signal_handlers_block_matched(pArea, static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA), nSignal,
                                  0, nullptr, nullptr, pMenu);
  g_object_set_data(G_OBJECT(pMenu), KEY, GINT_TO_POINTER(1));
}

} // namespace

CChoiceFill::CChoiceFill(wxControlWithItems& control) : m_rControl(control)
{
  GtkWidget* pWidget = control.GetHandle();
  if (pWidget == nullptr || !GTK_IS_COMBO_BOX(pWidget))
    return;
  GtkTreeModel* pModel = gtk_combo_box_get_model(GTK_COMBO_BOX(pWidget));
  if (pModel == nullptr)
    return;
  m_pMenu = MenuShowing(GTK_COMBO_BOX(pWidget), pModel);
  if (m_pMenu == nullptr)
    return;
  StopFollowingSensitivity(GTK_COMBO_BOX(pWidget), m_pMenu);
  // Both are held, so that a control destroyed meanwhile leaves nothing
  // dangling here.
  m_pModel = GTK_TREE_MODEL(g_object_ref(pModel));
  g_object_ref(m_pMenu);
  g_object_set(m_pMenu, "model", nullptr, nullptr);
}

CChoiceFill::~CChoiceFill()
{
  if (m_pMenu == nullptr)
    return;
  g_object_set(m_pMenu, "model", m_pModel, nullptr);
  g_object_unref(m_pMenu);
  g_object_unref(m_pModel);
}

void CChoiceFill::Append(const wxArrayString& aNames, void** apData)
{
  if (aNames.IsEmpty())
    return;
  if (apData != nullptr)
    m_rControl.Append(aNames, apData);
  else
    m_rControl.Append(aNames);
}

} // namespace VWX
} // namespace KOLVEX
