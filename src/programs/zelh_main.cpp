/*
 * Runs the shared start-up, ZelMain, with zelh's edition record.
 */
#include "edit/edition.h"
#include "shell/startup.h"

int main(int argc, char **argv) { return ZelMain(ZelhEdition, argc, argv); }
