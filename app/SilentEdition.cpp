/*
 * Runs the whole program in its silent edition, returning its exit status.
 */
#include "app/Startup.h"

int main(int argc, char** argv) { return leerkist::runProgram(argc, argv, leerkist::Edition::Silent); }
