#pragma once
// Print jobs sent to a PDF file and read back with poppler's tools.

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>

// A poppler tool's output for `path` ("pdftotext -layout", "pdfimages -list").
inline std::string Poppler(const QString& tool, QStringList arguments, const QString& path) {
  QProcess process;
  arguments << path << "-";
  if (tool == "pdfimages") arguments.removeLast();
  process.start(tool, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    ADD_FAILURE() << tool.toStdString() << " failed on " << path.toStdString();
    return {};
  }
  return process.readAllStandardOutput().toStdString();
}
inline std::string PdfText(const QString& path) { return Poppler("pdftotext", {"-layout"}, path); }

inline int PageCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\f'));
}

inline void ToPdf(QPrinter& printer, const QString& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
}
