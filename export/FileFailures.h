// Why the export could not write or read a file, in the export's own words (English, like
// its other messages), each ending with a full stop.
#pragma once

#include "platform/rtl/Streams.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/WholeFileWrite.h"

String WriteFailureReason(const EFileWriteError& error);

// Why the file could not be read: the reason of a read the system refused, or why it
// cannot be opened for reading (it is opened again to ask).
String ReadFailureReason(const String& fileName, const EStreamError& error);

// Why the name is not a file that can be opened for reading: what it is when it is no
// regular file ("it is a folder, not a file."), or why the system cannot reach it (a
// folder on the way that may not be entered, links in a circle). Empty for a regular file
// and for a name where nothing is.
String NotReadableAsFile(const String& fileName);
