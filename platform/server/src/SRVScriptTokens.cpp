/*
 * Cuts a line into words in one pass over its characters, tracking whether a word is open and
 * whether it is inside quotes.
 */
#include "SRVScriptTokens.h"

#include "SRVStartupError.h"

namespace KOLVEX::SRV {

std::vector<std::string> CScriptTokens::Split(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word.push_back(line[++i]);
      } else if (c == '"') {
        quoted = false;
      } else {
        word.push_back(c);
      }
    } else if (c == '"') {
      // Opening a word here makes "" an empty word, and str:"a b" stays one word.
      quoted = inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      // A carriage return also separates, so CRLF line ends leave no trace.
      if (inWord) {
        words.push_back(word);
        word.clear();
        inWord = false;
      }
    } else if (c == '#' && !inWord) {
      // In str:a#b the '#' is kept, as a word is open.
      break;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  if (quoted) {
    throw EStartupError("unterminated quote");
  }
  if (inWord) {
    words.push_back(word);
  }
  return words;
}

}  // namespace KOLVEX::SRV
