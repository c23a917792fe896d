#include "MainMenu.h"

void MainMenu::install()
{
    // QLineEdit already answers Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A.
}
