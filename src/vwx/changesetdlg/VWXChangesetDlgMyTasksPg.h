#pragma once
// The "Tasks" page of a changeset window that lists the user's tasks with
// check boxes, from the data's my-tasks node; the task nodes hold their
// check states.

#include "VWXChangesetDlgTasksListPg.h"

namespace KOLVEX {
namespace VWX {

class CChangesetDlgData;

class CChangesetDlgMyTasksPg : public CChangesetDlgTasksListPg
{
public:
  CChangesetDlgMyTasksPg(wxWindow* pParent, CChangesetDlgData* pData);
};

} // namespace VWX
} // namespace KOLVEX
