#pragma once
// The baseline of a form's load: the windows and sizer items a parsed XRC
// tree names, made straight with the toolkit, each window of the class and
// with the style word the canvas gives it and each sizer item with the
// proportion, flags and border the text gives it; nothing else is read.

#include <string>
#include <vector>

typedef struct _xmlNode xmlNode;
class wxWindow;

namespace KOLVEX {
namespace BENCH {

// The form object's windows and sizers under pRoot (which stands for the
// form's own panel), with the label, tool tip and background each window's
// elements give it.
void HandLoadForm(xmlNode* pForm, wxWindow* pRoot);

// What sits under pRoot, one line per window (its class and style word)
// and per sizer and sizer item (class, proportion, flags, border), depth
// first in the order they were made: two loads of one text made the same
// objects when their lines are equal.
std::vector<std::string> DescribeWindows(wxWindow* pRoot);

} // namespace BENCH
} // namespace KOLVEX
