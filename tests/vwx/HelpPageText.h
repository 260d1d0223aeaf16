#pragma once
// What the books' test reads in one page of a help book: the text a reader
// sees (tags, comments and the navigation row left out), its words, the
// anchors the page holds and the links it makes.

#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CHelpPageText
{
public:
  explicit CHelpPageText(std::string strHtml);

  // The body's text without tags, comments and the navigation row that the
  // page template adds, character references read.
  std::string VisibleText() const;
  // Runs of non-blank characters that hold a letter or a digit.
  int CountWords() const;
  // name= of <a> and id= of any element.
  std::set<std::string> Anchors() const;
  // href= of every <a>.
  std::vector<std::string> Links() const;
  bool HasScript() const;

private:
  std::string m_strHtml;
};

} // namespace TEST
} // namespace KOLVEX
