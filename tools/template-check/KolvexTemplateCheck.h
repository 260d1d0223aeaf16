#pragma once
// The check the build runs over the page templates: the client reads a
// template with its lines joined end to end, so a line that ends in a
// letter or digit followed by one that starts with one would fuse two
// words (or a tag's name and its attribute) into one.

#include <string>
#include <vector>

namespace KOLVEX {
namespace TOOLS {

// The 1-based numbers of the lines whose end fuses with the start of the
// next line that is not empty (an empty line joins as nothing). A line's
// carriage return is part of its end, not of its text, and a character
// outside ASCII counts as a letter: most are, and a space costs nothing.
std::vector<int> FindFusedLines(const std::string& strText);

} // namespace TOOLS
} // namespace KOLVEX
