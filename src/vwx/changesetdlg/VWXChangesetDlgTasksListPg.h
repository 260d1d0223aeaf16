#pragma once
// A "Tasks" page of a changeset window: a list of the task nodes below
// one node, refreshed once as the page is made. The two Tasks pages differ
// in which node they show and whether its rows have check boxes.

#include "VWXNodePtr.h"

#include <wx/panel.h>

namespace KOLVEX {
namespace VWX {

class CListView;

class CChangesetDlgTasksListPg : public wxPanel
{
public:
  CListView* GetListView() const { return m_pList; }

protected:
  CChangesetDlgTasksListPg(wxWindow* pParent, CNodePtr node, bool bCheckBoxes);
  // The list lets go of its rows while the node still stands.
  ~CChangesetDlgTasksListPg() override;

private:
  CListView* m_pList;
};

} // namespace VWX
} // namespace KOLVEX
