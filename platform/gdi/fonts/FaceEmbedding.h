// Whether a face's outlines may go into a PDF: TrueType outlines (a "glyf" table) in a font
// file or collection that can be read to the end of its outlines, whose licence bits (the
// OS/2 table's fsType) do not forbid embedding. Read from the file's table directory, without
// reading the whole file.
#pragma once

#include <cstdint>
#include <string>

// True when the licence bits forbid embedding the outlines: restricted-licence embedding
// with neither the preview-and-print nor the editable bit beside it (the least restrictive
// bit set counts), or bitmap embedding only.
bool FsTypeForbidsEmbedding(uint16_t fsType);

// True when the licence bits forbid embedding a subset: the whole font may be embedded.
bool FsTypeForbidsSubsetting(uint16_t fsType);

// True when face `index` of the font file (the member of a collection; the named instance of
// a variable font in the bits above 16 is ignored) is one whose outlines a PDF may embed.
bool IsEmbeddableFace(const std::string& path, int index);
