/*
 * Hands control to StartProgram and returns its result as the exit code.
 */
#include "program.h"

int main()
{
    return vendrasil::StartProgram();
}
