// The words of a text as the keyword analysis counts them.
#pragma once

#include <vector>

#include "platform/rtl/Types.h"

// The words of the text, in order, repeats included. Words are separated by white space of
// every kind (blanks, tabs, line ends, the no-break space) and by punctuation and symbols;
// what stands at either end of a word ("„Brot“.", "Brot…", "Brot?!", "(Brot)") is no part of
// it, and what holds no letter or digit ("€", "%", "–") is no word. Superscript and subscript
// digits belong to their word ("m²", "CO₂"). Invisible characters (the soft hyphen, zero-width
// spaces and joiners, the word joiner) neither separate words nor belong to them
// ("Bröt\u00ADchen" is "Brötchen"). A few characters between two others keep a word whole:
// - a hyphen or an apostrophe between letters or digits ("E-Mail", "geht's", "geht’s");
// - the "*" or ":" of a German gender form, between a letter and the small letters "in"
//   ("Bäcker*innen", "Bäcker:in", "Schüler*innenvertretung"; the "_" of "Bäcker_innen" is
//   a word character anyway);
// - a comma, point or colon between digits ("3,50", "1.200", "10:30");
// - the points of a host name: two or more parts of letters, digits and hyphens joined by
//   points, the last part of small letters only ("www.baecker.de", "Amazon.de"; but
//   "Brot.Butter" is two words);
// - the points of an abbreviation of single letters, the point after its last letter
//   included ("z.B.", "u.a.", and "z." and "B." in "z. B.").
std::vector<String> WordsOfText(const String& text);
