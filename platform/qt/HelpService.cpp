/*
 * Maps a help context to a local page and passes its URL to the opener; whether the page exists is
 * checked at each request.
 */
#include "platform/qt/HelpService.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace platform::qt {

HelpService::HelpService(QString helpDirectory, std::function<bool(const QUrl&)> open)
    : m_directory(std::move(helpDirectory)), m_open(std::move(open)) {
  if (!m_open) m_open = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QUrl HelpService::PageFor(unsigned context) const {
  // Context 0x1F looks for "1f.html": lower-case digits, no prefix, no leading zeros.
  const QString page = QDir(m_directory).filePath(QString::number(context, 16) + ".html");
  return QFileInfo::exists(page) ? QUrl::fromLocalFile(page) : ContentsPage();
}

QUrl HelpService::ContentsPage() const {
  return QUrl::fromLocalFile(QDir(m_directory).filePath("index.html"));
}

}  // namespace platform::qt
