// A PDF read back for the lab's tests through poppler's tools (poppler-utils): its pages and the
// text of each.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <utility>

// Whether the tools are there to read a PDF with.
inline bool CanReadPdf()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

inline QString PdfTool(const QString &Tool, const QStringList &Arguments)
{
    QProcess process;
    process.start(Tool, Arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages of the PDF, -1 when it cannot be read.
inline int PdfPages(const QString &Path)
{
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(PdfTool(QStringLiteral("pdfinfo"), {Path}));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// The text of one page, its runs of white space made single spaces.
inline QString PdfPage(const QString &Path, int Page)
{
    return PdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(Page), QStringLiteral("-l"),
                                                 QString::number(Page), Path, QStringLiteral("-")})
        .simplified();
}

// What is amiss with a PDF that should have Pages pages, the first telling First and the last
// Last; empty when nothing is.
inline QString PdfAmiss(const QString &Path, int Pages, const QString &First, const QString &Last)
{
    if (const int pages = PdfPages(Path); pages != Pages)
        return QStringLiteral("%1 pages, not %2").arg(pages).arg(Pages);
    for (const auto &[page, told] : {std::pair{1, First}, std::pair{Pages, Last}})
        if (const QString text = PdfPage(Path, page); !text.contains(told))
            return QStringLiteral("page %1 does not tell %2: %3").arg(page).arg(told, text);
    return {};
}
