/*
 * Passes the arguments and standard streams to launch, returning its status.
 */
#include <iostream>

#include "app/launcher.h"

int main(int argc, char** argv) { return zor::launch(argc, argv, std::cout, std::cerr); }
