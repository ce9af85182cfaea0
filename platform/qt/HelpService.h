#pragma once
// The program's help: local HTML pages in a help directory, one per help context, opened in
// the desktop's browser. A context without a page of its own shows the contents page.

#include <QString>
#include <QUrl>
#include <functional>

namespace platform::qt {

class HelpService {
 public:
  // `open` shows a page; by default the desktop's handler for the URL.
  explicit HelpService(QString helpDirectory, std::function<bool(const QUrl&)> open = {});

  // "<dir>/<context in hex>.html" when it exists, else the contents page.
  QUrl PageFor(unsigned context) const;
  QUrl ContentsPage() const;

  bool ShowContext(unsigned context) const { return m_open(PageFor(context)); }
  bool ShowContents() const { return m_open(ContentsPage()); }

 private:
  QString m_directory;
  std::function<bool(const QUrl&)> m_open;
};

}  // namespace platform::qt
