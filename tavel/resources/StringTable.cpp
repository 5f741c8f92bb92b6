#include "tavel/resources/StringTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavel {
namespace {

struct Entry {
  int id;
  std::string_view text;
};

// Sorted by number. Typos and odd wordings are the program's own and stay.
constexpr std::array kTable = {
    Entry{100, "Tavelline Version $"},
    Entry{101, "Tavelline Version $ [beta %]"},
    Entry{102, "Copyright (C) 2026 the Tavelline makers"},
    Entry{103, "https://tavelline.example.org/"},
    Entry{104, "mail@tavelline.example.org"},
    Entry{105, "Thanks to all beta testers, especially:"},
    Entry{106, "everyone who tried the early builds and told us what broke"},
    Entry{107, "Built with C++20, Qt 6 and QScintilla."},
    Entry{108, "Free to use and to pass on unchanged. No warranty of any kind."},
    Entry{109, "&Close"},
    Entry{110, "html definitions info:"},
    Entry{120, "Open with &Tavelline"},
    Entry{121, "Open file..."},
    Entry{122, "Save file as..."},
    Entry{123, "$ already exists.|Do you want to replace it?"},
    Entry{125, "Html document (*.htm; *.html; *.htt)"},
    Entry{126, "All files (*.*)"},
    Entry{130, "Html document"},
    Entry{131, "Error registering html files:|$"},
    Entry{132, "Error unregistering html files:|$"},
    Entry{200, "Tavelline HTML Editor"},
    Entry{201, "Tavelline HTML Editor - $"},
    Entry{210, "&Apply"},
    Entry{211, "&Remove"},
    Entry{215, "&Clear"},
    Entry{216, "The tag was edited after its attributes were read, so nothing was applied; check them and apply again."},
    Entry{217, "No colour"},
    Entry{220, "&File"},
    Entry{221, "&New"},
    Entry{222, "&Load..."},
    Entry{223, "&Reload"},
    Entry{224, "&Save"},
    Entry{225, "Save &as..."},
    Entry{226, "Register &html files"},
    Entry{227, "&Quit"},
    Entry{240, "&Empty document"},
    Entry{241, "&Refresh"},
    Entry{250, "&Edit"},
    Entry{251, "&Find..."},
    Entry{252, "&Find next"},
    Entry{253, "&Replace..."},
    Entry{254, "Edit as &text..."},
    Entry{255, "&Complete last tag"},
    Entry{270, "&Debug"},
    Entry{271, "Ch&eck"},
    Entry{272, "Check and &fix"},
    Entry{273, "Remove &remarks"},
    Entry{274, "Lowercase &tags"},
    Entry{275, "Lowercase tag &parameters"},
    Entry{276, "&Detail arrange"},
    Entry{277, "Standart &arrange"},
    Entry{278, "&Smart arrange"},
    Entry{279, "&Compact arrange"},
    Entry{280, "&Insert"},
    Entry{290, "I&nfo"},
    Entry{291, "&About"},
    Entry{300, "Confirm..."},
    Entry{301, "This will discard all changes. Are you sure?"},
    Entry{310, "Error"},
    Entry{311, "Mussing or incorrect definition file:|$"},
    Entry{312, "The definition file holds no tags, so the tag inspector will show none:|$"},
    Entry{320, "Load error"},
    Entry{321, "Error loading file:|$"},
    Entry{322, "Error loading template:|$"},
    Entry{330, "Warning"},
    Entry{331, "Do you want to save your document?"},
    Entry{332, "Warning"},
    Entry{333, "Error saving file"},
    Entry{340, "find what dialog"},
    Entry{350, "replacedialog"},
    Entry{360, "Debug"},
    Entry{361, "$ fixes"},
    Entry{362, "The elements are nested more than 65535 deep: the check stopped there and inserted nothing."},
    Entry{380, "&Problems"},
    Entry{381, "Problems"},
    Entry{382, "Line"},
    Entry{383, "Column"},
    Entry{384, "Severity"},
    Entry{385, "Message"},
    Entry{386, "error"},
    Entry{387, "warning"},
};

static_assert(std::is_sorted(kTable.begin(), kTable.end(),
                             [](const Entry& a, const Entry& b) { return a.id < b.id; }));

std::string ReplaceAll(std::string_view text, char placeholder, std::string_view value) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (c == placeholder) {
      result += value;
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace

std::string_view ResourceText(int id) {
  const auto it = std::lower_bound(kTable.begin(), kTable.end(), id,
                                   [](const Entry& e, int wanted) { return e.id < wanted; });
  return it != kTable.end() && it->id == id ? it->text : std::string_view();
}

std::string FillText(int id, std::string_view dollar, std::string_view percent) {
  // One pass, so a "%" inside the first value is not taken for a placeholder.
  std::string result;
  for (const char c : ResourceText(id)) {
    if (c == '$') {
      result += dollar;
    } else if (c == '%') {
      result += percent;
    } else {
      result += c;
    }
  }
  return result;
}

std::string MessageText(int id, std::string_view dollar) {
  return ReplaceAll(ReplaceAll(ResourceText(id), '$', dollar), '|', "\r");
}

std::string StripAccessKeys(std::string_view caption) {
  std::string result;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    result += caption[i];
  }
  return result;
}

}  // namespace tavel
