#include "tavel/lint/DiskLinkTargets.h"

#include <filesystem>
#include <system_error>

#include "platform/FileIO.h"

namespace tavel {

namespace fs = std::filesystem;

std::string NormalPath(const std::string& path) {
  std::string normal = fs::path(path).lexically_normal().generic_string();
  if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

bool IsHtmlFileName(const std::string& path) {
  std::string extension = fs::path(path).extension().string();
  for (char& c : extension) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return extension == ".htm" || extension == ".html";
}

DiskLinkTargets::DiskLinkTargets(const LintRules& rules) : rules_(rules) {}
DiskLinkTargets::~DiskLinkTargets() = default;

void DiskLinkTargets::AddPage(const std::string& path, const PageAnchors* anchors) {
  pages_[NormalPath(path)] = anchors;
}

void DiskLinkTargets::Forget() {
  exists_.clear();
  read_.clear();
}

bool DiskLinkTargets::Exists(const std::string& path) {
  const auto known = exists_.find(path);
  if (known != exists_.end()) return known->second;
  std::error_code error;
  const bool there = pages_.contains(NormalPath(path)) || fs::exists(fs::path(path), error);
  exists_.emplace(path, there);
  return there;
}

const PageAnchors* DiskLinkTargets::AnchorsOf(const std::string& path) {
  const std::string normal = NormalPath(path);
  const auto page = pages_.find(normal);
  if (page != pages_.end()) return page->second;
  if (!IsHtmlFileName(normal)) return nullptr;
  const auto read = read_.find(normal);
  if (read != read_.end()) return read->second.get();
  std::string text;
  std::unique_ptr<PageAnchors> anchors;
  if (platform::ReadWholeFile(normal, &text)) anchors = std::make_unique<PageAnchors>(LintPage(text, rules_).anchors);
  return read_.emplace(normal, std::move(anchors)).first->second.get();
}

}  // namespace tavel
