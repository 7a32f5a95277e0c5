// Hiding secrets that travel in request addresses before an address is shown in a message.
#pragma once

#include "platform/rtl/Types.h"

// The text with the values of the query keys "access_token" and "key" (any case, after "?" or
// "&") and the user information of "scheme://user:password@host" replaced by "***". Everything
// else stays as it is: "http://u:p@h/x?key=abc&q=1" gives "http://***@h/x?key=***&q=1".
String MaskSecrets(const String& text);
