// Files of a test, read and written as plain bytes.
#pragma once

#include <QFile>
#include <QString>
#include <QTest>

#include <string>
#include <string_view>

// A file that cannot be opened gives the text "(unreadable)", so a comparison with the expected
// bytes fails and shows the reason.
inline std::string Bytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(unreadable)";
    const QByteArray bytes = file.readAll();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// A failed check marks the test as failed but returns from here alone: the caller runs on.
inline void Put(const QString &path, std::string_view bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}
