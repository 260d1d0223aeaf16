// Every member of the map and list templates is generated for the key and
// value types of the graphical client; a type missing an operation the
// container needs fails this build.

#include "VCMArray.h"
#include "VCMLinkedList.h"
#include "VCMList.h"
#include "VCMMap.h"
#include "VWXCommandWorker.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"
#include "VWXNotebook.h"

#include <wx/checkbox.h>
#include <wx/treebase.h>
#include <wx/treelist.h>

namespace KOLVEX {
namespace VCM {

template class CMap<long, VWX::CNotebook::TPageInfo>;
template class CMap<VWX::CNode*, wxTreeItemId>;
template class CMap<unsigned int, CArray<wxTreeListItem>>;
template class CMap<unsigned int, wxTreeListItem>;
template class CMap<int, wxCheckBox*>;

template class CList<wxTreeItemId>;
template class CList<wxTreeListItem>;
template class CLinkedList<VWX::ICommandWorker>;

template class CArray<VWX::CNodePtr>;

} // namespace VCM
} // namespace KOLVEX
