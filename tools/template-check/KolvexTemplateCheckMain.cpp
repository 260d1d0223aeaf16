// kolvex-template-check FILE...: exits 0 when no template line fuses with
// the next, else names each such line on standard error and exits 1; a file
// that cannot be read exits 2.

#include "KolvexTemplateCheck.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
  int nStatus = 0;
  for (int i = 1; i < argc; ++i)
  {
    std::ifstream tIn(argv[i], std::ios::binary);
    if (!tIn.is_open())
    {
      std::cerr << argv[i] << ": cannot be read\n";
      return 2;
    }
    std::stringstream tText;
    tText << tIn.rdbuf();
    for (int nLine : KOLVEX::TOOLS::FindFusedLines(tText.str()))
    {
      std::cerr << argv[i] << ":" << nLine
                << ": ends in a letter or digit and the next line starts with one; the client joins lines"
                   " without a separator, so put a space or a tag between them\n";
      nStatus = 1;
    }
  }
  return nStatus;
}
