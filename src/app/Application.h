#pragma once

#include <memory>

class QApplication;

// The composition root: checks that there is a desktop to show on, keeps to one running
// instance, builds every shared object once in dependency order and runs the event loop.
class Application {
public:
    static int run(int argc, char **argv);

private:
    struct Parts;
};
