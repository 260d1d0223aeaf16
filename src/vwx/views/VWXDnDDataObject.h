#pragma once
// What travels with a drag of nodes inside the client. To the toolkit it is
// an empty Unicode text; the dragged nodes are the main frame's node
// clipboard, which making and destroying the object empty (a pending cut or
// copy is given up when a drag starts).

#include "VWXNodePtr.h"

#include <wx/dataobj.h>

namespace KOLVEX {
namespace VWX {

class CDnDDataObject : public wxTextDataObject
{
public:
  CDnDDataObject();
  ~CDnDDataObject() override;

  // Only a node that allows dragging joins the drag.
  void Add(CNodePtr node);
  // A target that is itself dragged is refused before it is asked.
  bool CanDrop(CNodePtr target) const { return CanDropOn(target); }
  bool DoDrop(CNodePtr target) { return DropOn(target); }
  // The same rules for a target that holds no drag object of its own: the
  // dragged nodes are the clipboard's, whoever made the drag.
  static bool CanDropOn(CNodePtr target);
  static bool DropOn(CNodePtr target);
};

} // namespace VWX
} // namespace KOLVEX
