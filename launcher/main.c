/* The launcher: the whole client lives in libkolvex-ui. The command line is
 * not passed on; the client takes no options. */
#include "kolvex-ui.h"

int main(void)
{
  KVXUI_RunGUI(0);
  return 0;
}
