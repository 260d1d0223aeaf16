#pragma once
// The "Tasks" page of a changeset window that lists the tasks linked to
// the changeset; the list view and the task nodes handle the rows'
// commands. The page holds the node while it lives.

#include "VWXChangesetDlgTasksListPg.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CChangesetDlgLinkedTasksPg : public CChangesetDlgTasksListPg
{
public:
  CChangesetDlgLinkedTasksPg(wxWindow* pParent, CChangesetLinkedTasksNodePtr node);

private:
  CChangesetLinkedTasksNodePtr m_node;
};

} // namespace VWX
} // namespace KOLVEX
