#pragma once
// The files around a checked page, on disk, for the link step of the page
// check: whether a file is there, and the ids and <a name>s of another
// page, read once when a link first asks for them. Pages checked in the
// same run can be handed over so that they are not read again.

#include <map>
#include <memory>
#include <string>

#include "tavel/lint/PageLint.h"

namespace tavel {

class DiskLinkTargets : public LinkTargets {
 public:
  // rules must outlive the targets.
  explicit DiskLinkTargets(const LintRules& rules);
  ~DiskLinkTargets() override;

  // The anchors of a page checked already, under its path; anchors must
  // outlive the targets.
  void AddPage(const std::string& path, const PageAnchors* anchors);

  // Forgets what the disk said (the files may have changed since).
  void Forget();

  bool Exists(const std::string& path) override;
  const PageAnchors* AnchorsOf(const std::string& path) override;

 private:
  const LintRules& rules_;
  std::map<std::string, const PageAnchors*> pages_;
  std::map<std::string, bool> exists_;
  std::map<std::string, std::unique_ptr<PageAnchors>> read_;
};

// path with "." and ".." resolved and no "/" at its end.
std::string NormalPath(const std::string& path);

// Whether a file name ends in .htm or .html, letter case ignored.
bool IsHtmlFileName(const std::string& path);

}  // namespace tavel
