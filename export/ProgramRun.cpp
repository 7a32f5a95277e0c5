/*
 * Runs a program's body so that any failure escaping it ends as a message on standard error and
 * exit code 1.
 */
#include "export/ProgramRun.h"

#include <exception>
#include <iostream>
#include <new>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NativeNames.h"
#include "platform/rtl/Unicode.h"

int RunProgram(int (*body)(int argc, char** argv), int argc, char** argv) {
  try {
    return body(argc, argv);
  } catch (const Exception& e) {
    std::cerr << "wendrel: " << StringToUtf8(ReadableFileName(e.Message())) << std::endl;
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base, so a shortage of memory gets its own message.
    std::cerr << "wendrel: there is not enough memory to go on." << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "wendrel: " << e.what() << std::endl;
  }
  return 1;
}
