// The QApplication that the windows run on.
#pragma once

#include <QApplication>
#include <memory>

// Every program that uses this layer runs Qt's own event dispatcher rather than GLib's, in
// every thread (QtApplication.cpp says why): QT_NO_GLIB is set once as the program starts,
// before main and before any thread exists, and never changed back, so no thread reads the
// environment while it changes and threads made later get the same dispatcher. Programs
// that this one starts inherit the setting (it only chooses the dispatcher of Qt programs).

// Creates the QApplication with the program's arguments.
std::unique_ptr<QApplication> CreateQApplication(int& argc, char** argv);
