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
