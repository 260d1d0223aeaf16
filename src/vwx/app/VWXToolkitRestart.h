#pragma once
// What lets the toolkit be ended and started again in one process (a host
// of the UI SDK that ends its hosted client, then starts the full one; a
// test program that runs the client case after case).
//
// wxWidgets 3.2's GTK renderer is a function-static object, made once per
// process, that hands the parts it does not draw itself (a list header's
// label and sort arrow, for one) to the generic renderer it found when it
// was made. The toolkit's clean-up deletes that generic renderer and the
// next start makes a new one, so after a restart every such hand-over read
// a deleted object. The generic renderer the GTK one holds is kept out of
// the clean-up instead; later ones go with their toolkit as before.

namespace KOLVEX {
namespace VWX {

class CToolkitRestart
{
public:
  // Once the toolkit is up: makes the GTK renderer, if it is not made yet,
  // and notes the generic renderer it holds.
  static void Started();
  // Just before the toolkit's clean-up.
  static void Stopping();
};

} // namespace VWX
} // namespace KOLVEX
