#include "Application.h"

#include <cstring>

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--self-test") == 0)
            return Application::runSelfTest(argc, argv);
    }
    return Application::run(argc, argv);
}
