/*
 * Holds one page's HTML and answers from it with string searches and regular expressions instead
 * of a parser. VisibleText works in a fixed order: the navigation row goes first, then the body is
 * cut out, comments and tags become blanks, and character references are read last; CountWords
 * splits that result. Anchors, Links and HasScript search the page as it was given, so navigation
 * links and commented-out markup count there too.
 */
#include "HelpPageText.h"

#include <cctype>
#include <regex>
#include <sstream>

namespace KOLVEX {
namespace TEST {

namespace {

// Between these two comments the page template puts its links to the pages
// around; they are the same on every page and no text of its own.
const char NAVIGATION_START[] = "<!-- navigation -->";
const char NAVIGATION_END[] = "<!-- /navigation -->";

std::string Lower(std::string strText)
{
  for (char& c : strText)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return strText;
}

std::string WithoutNavigation(std::string strHtml)
{
  // The search resumes at nStart itself, since the erase has moved the text behind the row to that
  // place.
  for (size_t nStart = strHtml.find(NAVIGATION_START); nStart != std::string::npos;
       nStart = strHtml.find(NAVIGATION_START, nStart))
  {
    const size_t nEnd = strHtml.find(NAVIGATION_END, nStart);
    // sizeof counts the closing null, hence the minus one. A row without its end comment takes the
    // rest of the page with it.
    strHtml.erase(nStart, nEnd == std::string::npos ? std::string::npos : nEnd + sizeof NAVIGATION_END - 1 - nStart);
  }
  return strHtml;
}

std::string Body(const std::string& strHtml)
{
  // Lower changes bytes one for one, so positions found in the copy hold in strHtml.
  const std::string strLower = Lower(strHtml);
  const size_t nBody = strLower.find("<body");
  if (nBody == std::string::npos)
    return strHtml;
  const size_t nStart = strLower.find('>', nBody);
  if (nStart == std::string::npos)
    return std::string();
  const size_t nEnd = strLower.find("</body", nStart);
  return strHtml.substr(nStart + 1, nEnd == std::string::npos ? std::string::npos : nEnd - nStart - 1);
}

// The quoted value of each match: group 2 for double quotes, 3 for single.
std::vector<std::string> Attributes(const std::string& strHtml, const std::regex& tPattern)
{
  std::vector<std::string> aValues;
  for (auto it = std::sregex_iterator(strHtml.begin(), strHtml.end(), tPattern); it != std::sregex_iterator(); ++it)
    aValues.push_back((*it)[2].matched ? (*it)[2].str() : (*it)[3].str());
  return aValues;
}

char ReadReference(const std::string& strName)
{
  if (strName == "amp")
    return '&';
  if (strName == "lt")
    return '<';
  if (strName == "gt")
    return '>';
  if (strName == "quot")
    return '"';
  // Numeric references and names not listed become a blank, so nbsp parts two words.
  return ' ';
}

} // namespace

CHelpPageText::CHelpPageText(std::string strHtml) : m_strHtml(std::move(strHtml)) {}

std::string CHelpPageText::VisibleText() const
{
  static const std::regex tComment("<!--[\\s\\S]*?-->");
  static const std::regex tTag("<[^>]*>");
  static const std::regex tReference("&(#?[A-Za-z0-9]+);");
  std::string strText = std::regex_replace(Body(WithoutNavigation(m_strHtml)), tComment, " ");
  strText = std::regex_replace(strText, tTag, " ");
  std::string strRead;
  size_t nLast = 0;
  // References are read after the tags are gone, so an escaped angle bracket stays text and is not
  // taken for a tag.
  for (auto it = std::sregex_iterator(strText.begin(), strText.end(), tReference); it != std::sregex_iterator(); ++it)
  {
    strRead += strText.substr(nLast, it->position() - nLast);
    strRead += ReadReference((*it)[1]);
    nLast = it->position() + it->length();
  }
  return strRead + strText.substr(nLast);
}

int CHelpPageText::CountWords() const
{
  std::istringstream tText(VisibleText());
  std::string strWord;
  int nWords = 0;
  while (tText >> strWord)
  {
    // A lone dash is no word: "a - b" gives 2. A byte with the high bit set counts as a letter,
    // since UTF-8 writes characters outside ASCII with such bytes.
    for (char c : strWord)
      if (std::isalnum(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80) != 0)
      {
        ++nWords;
        break;
      }
  }
  return nWords;
}

std::set<std::string> CHelpPageText::Anchors() const
{
  // The delimiter re is needed: the pattern holds a closing bracket followed by a quote, which
  // would end a plain raw string.
  static const std::regex tName(R"re(<a\s[^>]*\bname\s*=\s*("([^"]*)"|'([^']*)'))re", std::regex::icase);
  static const std::regex tId(R"re(<[A-Za-z][^>]*\sid\s*=\s*("([^"]*)"|'([^']*)'))re", std::regex::icase);
  std::set<std::string> setAnchors;
  for (const std::regex* pPattern : {&tName, &tId})
    for (const std::string& strAnchor : Attributes(m_strHtml, *pPattern))
      setAnchors.insert(strAnchor);
  return setAnchors;
}

std::vector<std::string> CHelpPageText::Links() const
{
  static const std::regex tHref(R"re(<a\s[^>]*\bhref\s*=\s*("([^"]*)"|'([^']*)'))re", std::regex::icase);
  return Attributes(m_strHtml, tHref);
}

bool CHelpPageText::HasScript() const
{
  static const std::regex tScript(R"(<script\b|\son[a-z]+\s*=|javascript:)", std::regex::icase);
  return std::regex_search(m_strHtml, tScript);
}

} // namespace TEST
} // namespace KOLVEX
