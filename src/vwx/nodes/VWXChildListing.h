#pragma once
// A node whose children may be listed off the GUI thread: a window that is
// about to show them asks first, and shows them once the listing is in,
// instead of having the GUI thread read them through the first walk.

#include <functional>

class wxWindow;

namespace KOLVEX {
namespace VWX {

class IChildListing
{
public:
  // True while the children are being listed for the window; fnListed runs
  // on the GUI thread once they are in, unless the window is gone by then
  // or fnWanted, asked on the way, said the window no longer wants them.
  // False when they are there already or are not listed this way: the
  // window then walks them as always.
  virtual bool ListChildrenOffThread(wxWindow* pWindow, std::function<void()> fnListed,
                                     std::function<bool()> fnWanted) = 0;
  // Whether a tree view asks too before it expands the node. A workspace
  // folder's tree stays walked on the GUI thread as it always was: its
  // expansion reads one folder of the local database. The streams'
  // listings are the server's and can be long.
  virtual bool IsListedForTrees() const { return false; }
  // Whether ListChildrenOffThread would list them so now; the walks on the
  // way to a window leave such a node unlisted (CNode::IsLeftToWindowListing),
  // and one that would be walked anyway is better listed there, where an
  // offline server is met before the window is chosen.
  virtual bool WouldListOffThread() { return true; }

protected:
  ~IChildListing() = default;
};

} // namespace VWX
} // namespace KOLVEX
