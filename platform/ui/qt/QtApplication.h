// The QApplication that the windows run on.
#pragma once

#include <QApplication>
#include <memory>

// Chooses Qt's own event dispatcher rather than GLib's for every thread of the process
// (QtApplication.cpp says why) by setting QT_NO_GLIB, which Qt reads whenever it makes a
// thread's dispatcher. Call it first in main, before any thread exists, so that no thread
// reads the environment while it changes; it is never changed back, so threads made later
// get the same dispatcher. Programs that this one starts inherit the setting (it only
// chooses the dispatcher of Qt programs).
void ChooseQtEventDispatcher();

// Creates the QApplication with the program's arguments, on the dispatcher that
// ChooseQtEventDispatcher chose; raises std::logic_error when it has not run.
std::unique_ptr<QApplication> CreateQApplication(int& argc, char** argv);
