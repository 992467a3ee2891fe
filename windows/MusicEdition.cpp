/*
 * Runs the whole program in its music edition and returns its exit code.
 */
#include "windows/P_Leerkist.h"

int main(int argc, char** argv) { return leerkist::RunProgram(argc, argv, leerkist::Edition::Music); }
