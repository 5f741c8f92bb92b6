#include "cli/ToolCommands.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "html/CodePage.h"
#include "html/LegacyColor.h"
#include "tavel/commands/TagInsertion.h"
#include "tavel/inspector/AttributeEditors.h"
#include "tavel/inspector/AttributeWriter.h"
#include "tavel/inspector/CaretInspection.h"
#include "tavel/inspector/ElementPath.h"
#include "tavel/textview/EntityCodec.h"
#include "tavel/textview/TextPieces.h"

namespace tavel_tool {
namespace {

using json = nlohmann::ordered_json;

// "NAME=VALUE" split at its first "="; a setting without "=" is all name.
std::pair<std::string_view, std::string_view> SplitSetting(std::string_view setting) {
  const std::size_t equals = setting.find('=');
  if (equals == std::string_view::npos) return {setting, {}};
  return {setting.substr(0, equals), setting.substr(equals + 1)};
}

std::string RowKey(std::string_view name) {
  if (name.ends_with('=')) name.remove_suffix(1);
  return html::UpperAnsi(name);
}

std::string RowNames(const std::vector<tavel::AttributeRow>& rows) {
  std::string names;
  for (const tavel::AttributeRow& row : rows) names += (names.empty() ? "" : ", ") + row.name;
  return names;
}

json NameListJson(std::string_view list) {
  json names = json::array();
  std::size_t start = 0;
  while (start < list.size()) {
    const std::size_t end = list.find('\0', start);
    const std::size_t stop = end == std::string_view::npos ? list.size() : end;
    if (stop > start) names.push_back(DefinitionToUtf8(list.substr(start, stop - start)));
    start = stop + 1;
  }
  return names;
}

json LinesJson(const std::vector<std::string>& lines) {
  json out = json::array();
  for (const std::string& line : lines) out.push_back(DefinitionToUtf8(line));
  return out;
}

}  // namespace

json InspectJson(std::string_view page, Caret caret, const tavel::DefinitionTables& definitions,
                 html::Encoding encoding) {
  const tavel::CaretInspection inspection = tavel::InspectAtCaret(page, caret.start, caret.length, definitions);
  const tavel::TagScan& scan = inspection.scan;
  // The rows as the window holds them: showing the tag selects row 0.
  std::vector<tavel::AttributeRow> rows = scan.definitionIndex ? scan.rows : std::vector<tavel::AttributeRow>{};
  if (!rows.empty()) tavel::SelectAttributeRow(rows, 0, definitions, encoding);

  json out;
  out["tag"] = scan.found ? json{{"name", PageToUtf8(scan.CurTagName, encoding)},
                                 {"start", scan.CurTagStart},
                                 {"length", scan.CurTagLength}}
                          : json(nullptr);
  out["label"] = DefinitionToUtf8(scan.definitionIndex ? scan.label : std::string());
  out["rows"] = json::array();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const tavel::AttributeRow& row = rows[r];
    json entry = {{"name", DefinitionToUtf8(row.name)},
                  {"value", PageToUtf8(row.value, encoding)},
                  {"text", PageToUtf8(tavel::AttributeRowText(row.name, row.value), encoding)}};
    // A colour row also gives the colour its value stands for, as the
    // colour editor shows it.
    const tavel::EditorSetup setup = tavel::SetupAttributeEditor(rows, static_cast<int>(r), definitions, encoding);
    if (setup.kind == tavel::EditorKind::Color) {
      entry["color"] = setup.noColor ? json(nullptr) : json(html::SimpleColorText(static_cast<std::uint32_t>(setup.color)));
    }
    out["rows"].push_back(std::move(entry));
  }
  out["related"] = json::array();
  for (const tavel::RelatedTag& tag : inspection.related) {
    out["related"].push_back({{"name", DefinitionToUtf8(tag.name)}, {"label", DefinitionToUtf8(tag.label)}});
  }
  out["path"] = json::array();
  for (const tavel::ElementEntry& entry : inspection.elements.entries) {
    out["path"].push_back({{"text", PageToUtf8(entry.text, encoding)}, {"position", entry.position}});
  }
  out["selected"] = inspection.elements.selectedRow >= 0 ? json(inspection.elements.selectedRow) : json(nullptr);
  return out;
}

Edit ApplyCommand(std::string_view page, Caret caret, const std::vector<std::string>& settings, bool remove,
                  const tavel::DefinitionTables& definitions, html::Encoding encoding) {
  const tavel::CaretInspection inspection = tavel::InspectAtCaret(page, caret.start, caret.length, definitions);
  const tavel::TagScan& scan = inspection.scan;
  Edit edit{std::string(page), caret.start, 0, {}};
  std::vector<tavel::AttributeRow> rows = scan.definitionIndex ? scan.rows : std::vector<tavel::AttributeRow>{};
  if (rows.empty()) {
    if (!settings.empty()) {
      throw UsageError{scan.found ? "the tag <" + PageToUtf8(scan.CurTagName, encoding) + "> has no attribute rows"
                                  : "there is no tag at the caret"};
    }
    // Apply and Remove do nothing without attribute rows.
    edit.note = scan.found ? "the tag has no attribute rows; nothing to " + std::string(remove ? "remove" : "apply")
                           : "there is no tag at the caret; nothing to " + std::string(remove ? "remove" : "apply");
    return edit;
  }
  tavel::SelectAttributeRow(rows, 0, definitions, encoding);
  for (const std::string& setting : settings) {
    const auto [name, value] = SplitSetting(setting);
    const std::string key = RowKey(name);
    std::size_t row = 0;
    while (row < rows.size() && RowKey(rows[row].name) != key) ++row;
    if (row == rows.size()) {
      throw UsageError{"the tag <" + PageToUtf8(scan.CurTagName, encoding) + "> has no row \"" + std::string(name) +
                       "\" (its rows: " + DefinitionToUtf8(RowNames(rows)) + ")"};
    }
    const tavel::EditorSetup setup = tavel::SelectAttributeRow(rows, static_cast<int>(row), definitions, encoding);
    const std::optional<std::string> stored = tavel::EditorValueFor(setup, Utf8ToPage(value, encoding));
    if (!stored) {
      std::string offered;
      for (const std::string& item : setup.items) offered += (offered.empty() ? "\"" : ", \"") + item + "\"";
      throw UsageError{"\"" + std::string(value) + "\" is not offered for " + rows[row].name +
                       " (it offers " + DefinitionToUtf8(offered) + ")"};
    }
    rows[row].value = *stored;
  }
  const tavel::TagApply plan = tavel::PlanApplyTag(page, scan.CurTagName, scan.CurTagStart, scan.CurTagLength, rows,
                                                   !remove, definitions.CheckQuoteArgs);
  edit.text = std::string(page.substr(0, plan.place.start)) + plan.replacement +
              std::string(page.substr(plan.place.start + plan.place.length));
  edit.caret = plan.place.caret;
  return edit;
}

Edit InsertCommand(std::string_view page, Caret caret, std::string_view keyword,
                   const tavel::DefinitionTables& definitions) {
  const std::optional<tavel::TagInsert> insert =
      tavel::PlanInsertTag(page, caret.start, caret.length, keyword, definitions.Presets);
  if (!insert) return {std::string(page), caret.start, 0, "text is selected; the Insert menu inserts nothing"};
  std::string text(page);
  text.insert(static_cast<std::size_t>(insert->position), insert->bytes);
  return {std::move(text), insert->caret, 0, {}};
}

Edit CompleteCommand(std::string_view page, long caret, const tavel::DefinitionTables& definitions) {
  const long position = tavel::TagEndPosition(page, caret);
  const std::string endTag =
      tavel::CompletionEndTag(tavel::ElementPathBeforeCaret(page, position, definitions.CheckFinishTags));
  if (endTag.empty()) return {std::string(page), position, 0, "no element is open before the caret"};
  std::string text(page);
  text.insert(static_cast<std::size_t>(position), endTag);
  return {std::move(text), position + static_cast<long>(endTag.size()), 0, {}};
}

Edit FixCommand(std::string_view page, const tavel::DefinitionTables& definitions) {
  tavel::ElementScan fixed = tavel::CheckElements(page, definitions.CheckFinishTags, true);
  return {std::move(fixed.text), 0, fixed.fixes, {}};
}

Edit ArrangeCommand(std::string_view page, tavel::ArrangeStyle style, const tavel::DefinitionTables& definitions) {
  return {tavel::ArrangeSource(page, definitions.CheckFinishTags, definitions.UnformattedTags, style), 0, 0, {}};
}

std::vector<std::pair<long, std::string>> CheckCommand(std::string_view page,
                                                       const tavel::DefinitionTables& definitions) {
  tavel::ElementScan checked = tavel::CheckElements(page, definitions.CheckFinishTags, false);
  std::vector<std::pair<long, std::string>> found;
  found.reserve(checked.entries.size());
  for (tavel::ElementEntry& entry : checked.entries) found.emplace_back(entry.position, std::move(entry.text));
  return found;
}

json TextPiecesJson(std::string_view page, const tavel::DefinitionTables& definitions, html::Encoding encoding) {
  json out = json::array();
  for (const tavel::TextPiece& piece : tavel::CollectTextPieces(page, definitions.UnformattedTags, encoding)) {
    out.push_back({{"text", PageToUtf8(piece.text, encoding)},
                   {"start", piece.offset + 1},
                   {"length", piece.raw.size()}});
  }
  return out;
}

Edit TextSetCommand(std::string_view page, const std::vector<std::string>& settings,
                    const tavel::DefinitionTables& definitions, html::Encoding encoding) {
  std::vector<tavel::TextPiece> pieces = tavel::CollectTextPieces(page, definitions.UnformattedTags, encoding);
  for (const std::string& setting : settings) {
    const auto [number, text] = SplitSetting(setting);
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || index >= pieces.size()) {
      throw UsageError{"\"" + std::string(number) + "\" is not a piece number: the page has " +
                       std::to_string(pieces.size()) + " pieces, numbered from 0"};
    }
    pieces[index].text = tavel::PieceTextFromEditor(Utf8ToPage(text, encoding));
  }
  return {tavel::WriteBackTextPieces(page, pieces), 0, 0, {}};
}

json DefinitionsJson(const tavel::DefinitionTables& definitions) {
  return {{"TagDefs", LinesJson(definitions.TagDefs)},
          {"OptionDefs", LinesJson(definitions.OptionDefs)},
          {"ElementDefs", LinesJson(definitions.ElementDefs)},
          {"UnformattedTags", LinesJson(definitions.UnformattedTags)},
          {"Presets", LinesJson(definitions.Presets)},
          {"EndTagDefs", LinesJson(definitions.EndTagDefs)},
          {"CheckFinishTags", NameListJson(definitions.CheckFinishTags)},
          {"CheckQuoteArgs", NameListJson(definitions.CheckQuoteArgs)},
          {"AddressArgs", NameListJson(definitions.AddressArgs)},
          {"DefinitionInfo", DefinitionToUtf8(definitions.DefinitionInfo)}};
}

namespace {

const char* ContextName(tavel::CompletionContext context) {
  switch (context) {
    case tavel::CompletionContext::TagName: return "tag";
    case tavel::CompletionContext::EndTag: return "end-tag";
    case tavel::CompletionContext::AttributeName: return "attribute";
    case tavel::CompletionContext::AttributeValue: return "value";
    case tavel::CompletionContext::None: break;
  }
  return nullptr;
}

const char* KindName(tavel::CompletionKind kind) {
  switch (kind) {
    case tavel::CompletionKind::Tag: return "tag";
    case tavel::CompletionKind::TagPreset: return "preset";
    case tavel::CompletionKind::EndTag: return "end-tag";
    case tavel::CompletionKind::Attribute: return "attribute";
    case tavel::CompletionKind::Flag: return "flag";
    case tavel::CompletionKind::Value: return "value";
    case tavel::CompletionKind::Color: return "color";
    case tavel::CompletionKind::Folder: return "folder";
    case tavel::CompletionKind::File: return "file";
    case tavel::CompletionKind::Fragment: return "fragment";
  }
  return "";
}

tavel::CompletionList SuggestList(std::string_view page, long caret, const tavel::DefinitionTables& definitions,
                                  html::Encoding encoding, const tavel::FolderLister& listFolder) {
  tavel::CompletionRequest request;
  request.text = page;
  request.encoding = encoding;
  request.caret = caret;
  request.definitions = &definitions;
  request.listFolder = listFolder;
  return tavel::Complete(request);
}

}  // namespace

json SuggestJson(std::string_view page, long caret, const tavel::DefinitionTables& definitions,
                 html::Encoding encoding, const tavel::FolderLister& listFolder) {
  const tavel::CompletionList list = SuggestList(page, caret, definitions, encoding, listFolder);
  json out;
  const char* context = ContextName(list.context);
  out["context"] = context ? json(context) : json(nullptr);
  out["prefix"] = PageToUtf8(list.prefix, encoding);
  out["replace"] = {{"start", list.replaceStart}, {"length", list.caret - list.replaceStart}};
  out["tag"] = list.tagName.empty() ? json(nullptr) : json(PageToUtf8(list.tagName, encoding));
  out["attribute"] = list.attributeName.empty() ? json(nullptr) : json(PageToUtf8(list.attributeName, encoding));
  out["entries"] = json::array();
  for (const tavel::CompletionEntry& entry : list.entries) {
    json item = {{"kind", KindName(entry.kind)},
                 {"label", PageToUtf8(entry.label, encoding)},
                 {"insert", PageToUtf8(entry.insert, encoding)},
                 {"caret", list.replaceStart + static_cast<long>(entry.caret)},
                 {"help", DefinitionToUtf8(entry.help)},
                 {"uses", entry.uses}};
    if (entry.color >= 0) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "#%06X", entry.color);
      item["color"] = hex;
    }
    out["entries"].push_back(std::move(item));
  }
  return out;
}

std::string SuggestText(std::string_view page, long caret, const tavel::DefinitionTables& definitions,
                        html::Encoding encoding, const tavel::FolderLister& listFolder) {
  const tavel::CompletionList list = SuggestList(page, caret, definitions, encoding, listFolder);
  std::string out;
  for (const tavel::CompletionEntry& entry : list.entries) {
    out += PageToUtf8(entry.label, encoding) + "\t" + KindName(entry.kind) + "\t" +
           DefinitionToUtf8(entry.help.substr(0, entry.help.find('\n'))) + "\n";
  }
  return out;
}

}  // namespace tavel_tool
