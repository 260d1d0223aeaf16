#pragma once
// Keeps the toolkit's first start from probing the display for GL.
//
// The client draws nothing with GL, yet GTK 3 on X11 asks the display for
// its GL configurations when it opens it, to choose its visuals, and so
// loads the GL driver with everything it links. Where GL is rendered in
// software (a virtual machine, a remote desktop, a display server without
// a GPU), that is a compiler library of over a hundred megabytes, about
// 45 MB of it resident for the life of the process: some 40 % of the
// client's memory before it opens a window, for nothing it shows.
//
// The toolkit reads its GL switch once, while it starts. The switch is set
// only for that moment and taken away again, so that programs the client
// starts later (a browser, a diff tool) find GL as the user set it up; a
// value the user gave the switch himself is left as it is.

namespace KOLVEX {
namespace VWX {

class CToolkitGLProbe
{
public:
  // Turns the probe off for the toolkit's first start in the process,
  // unless the user chose.
  CToolkitGLProbe();
  // Takes the switch away again if it was set here.
  ~CToolkitGLProbe();
  CToolkitGLProbe(const CToolkitGLProbe&) = delete;
  CToolkitGLProbe& operator=(const CToolkitGLProbe&) = delete;

private:
  bool m_bSet;
};

} // namespace VWX
} // namespace KOLVEX
