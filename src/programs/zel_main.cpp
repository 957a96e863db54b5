/*
 * Hands the command line to ZelMain with earlier::ZelEdition; its result becomes the exit status.
 */
#include "earlier/edition.h"
#include "shell/startup.h"

int main(int argc, char **argv) { return ZelMain(earlier::ZelEdition, argc, argv); }
