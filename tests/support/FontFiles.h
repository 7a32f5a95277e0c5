// Font files changed for tests: a TrueType font with other licence bits or another family
// name, made from a copy of an installed font.
#pragma once

#include <cstdint>
#include <string>

// The font file with the licence bits of its OS/2 table (fsType) set to `fsType`; raises
// std::runtime_error when the file has no OS/2 table.
std::string WithFsType(std::string font, uint16_t fsType);

// The font file with every name `from` in its name table (Windows and Unicode names in
// UTF-16, Macintosh names in single bytes) replaced by `to`, which must be as long; raises
// std::runtime_error when the file has no name table or `from` is not in it.
std::string WithFamilyName(std::string font, const std::string& from, const std::string& to);

// The font file with the revision of its head table set to `revision` (16.16 fixed point):
// fontconfig prefers the face of the higher revision among faces that match alike.
std::string WithFontRevision(std::string font, uint32_t revision);

// The whole file; raises std::runtime_error when it cannot be read.
std::string ReadFontFile(const std::string& path);
