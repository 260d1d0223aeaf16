/*
 * Runs a node drag through the main frame's copy list instead of the object's own data. Add
 * collects nodes there, and the static drop methods read them back, so a target needs no drag
 * object. As the list is shared, making or destroying any such object empties it for all.
 */
#include "VWXDnDDataObject.h"

#include "VWXMainFrame.h"

namespace KOLVEX {
namespace VWX {

namespace {

void EmptyClipboard()
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->EmptyCopyNodes();
}

} // namespace

CDnDDataObject::CDnDDataObject() : wxTextDataObject(wxEmptyString)
{
  EmptyClipboard();
}

CDnDDataObject::~CDnDDataObject()
{
  EmptyClipboard();
}

void CDnDDataObject::Add(CNodePtr node)
{
  if (!node || !node->CanDrag())
    return;
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->AddCopyNode(node);
}

bool CDnDDataObject::CanDropOn(CNodePtr target)
{
  if (!target)
    return false;
  VCM::CArray<CNodePtr> aDragged(0);
  if (CFrameBase* pFrame = GetMainFrameBase())
    aDragged = pFrame->GetCopyNodes();
  for (int i = 0; i < aDragged.GetCount(); ++i)
  {
    // Both type and ID have to match for the target to count as one of the dragged nodes.
    if (aDragged[i].GetType() == target.GetType() && aDragged[i]->GetNodeID() == target->GetNodeID())
      return false;
  }
  return target->CanDrop(aDragged);
}

bool CDnDDataObject::DropOn(CNodePtr target)
{
  if (!target)
    return false;
  CFrameBase* pFrame = GetMainFrameBase();
  if (pFrame == nullptr)
    return target->DoDrop(VCM::CArray<CNodePtr>(0));
  return target->DoDrop(pFrame->GetCopyNodes());
}

} // namespace VWX
} // namespace KOLVEX
