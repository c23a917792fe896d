/*
 * Calls FreedMemory::returnLargeBlocks before anything else, then returns Application::run's
 * result.
 */
#include "Application.h"
#include "platform/FreedMemory.h"

int main(int argc, char **argv)
{
    FreedMemory::returnLargeBlocks();
    return Application::run(argc, argv);
}
