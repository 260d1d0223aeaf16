/*
 * Passes the linked-tasks node to the list base as a plain CNodePtr and keeps the typed pointer.
 */
#include "VWXChangesetDlgLinkedTasksPg.h"

#include "VWXChangesetLinkedTasksNode.h"

namespace KOLVEX {
namespace VWX {

CChangesetDlgLinkedTasksPg::CChangesetDlgLinkedTasksPg(wxWindow* pParent, CChangesetLinkedTasksNodePtr node)
  : CChangesetDlgTasksListPg(pParent, static_cast<CNodePtr>(node), false), m_node(node)
{
}

} // namespace VWX
} // namespace KOLVEX
