#pragma once
// The files TavelOne's Document and View commands work with besides the
// document itself: the preview file beside it, the fixed file of the Preview
// command, and the page templates in the folders "new" and "frameset" beside
// the program. Paths are strings in the program's code page, with "/" or "\"
// as separators.

#include <string>
#include <string_view>
#include <vector>

namespace tavelone {

// The preview file for the document: the document's folder (everything up to
// and including its last "/" or "\") and "$preview.htm". A path without a
// separator gives "$preview.htm" alone, in the current folder.
std::string PreviewFilePath(std::string_view documentPath);

// The file that View, Preview writes: "TAVELONETST.HTM" in folder.
std::string FixedPreviewPath(std::string_view folder);

enum class TemplateKind { Standard, Frameset };

// The template folder of a kind beside the program: "new" for Standard,
// "frameset" for Frameset.
std::string TemplateFolder(std::string_view programFolder, TemplateKind kind);

// The templates among the file names of a folder: the names ending in ".htm"
// in any letter case (hidden files included), sorted as a file list shows
// them, without regard to case.
std::vector<std::string> TemplateNames(std::vector<std::string> fileNames);

// True when both paths name the same file: the same file on disk (through
// links, "." and ".." too), or, for a file that does not exist yet, the same
// place. Empty paths name no file.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace tavelone
