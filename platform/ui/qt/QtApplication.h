// The QApplication that the windows run on.
#pragma once

#include <QApplication>
#include <memory>

// Creates the QApplication with the program's arguments, on Qt's own event dispatcher rather
// than GLib's (QtApplication.cpp says why). Programs that this one starts get the environment
// as it was.
std::unique_ptr<QApplication> CreateQApplication(int& argc, char** argv);
