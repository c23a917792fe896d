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
    // --self-test: starts the real program on the desktop's own platform, with settings and
    // history in a scratch folder and beside any running instance; makes the tray item, the
    // overlay and the history panel, prints what it made and exits (0 when all was made).
    static int runSelfTest(int argc, char **argv);
};
