/*
 * Decodes a file's bytes as UTF-8 and, when the decoder reports an error, decodes them again from
 * the start as Windows-1251; the other way, pane text becomes UTF-8 bytes.
 */
#include "lab/window/TextBytes.h"

#include "lab/window/TextCaps.h"
#include "text/Cp1251.h"

#include <QStringDecoder>

namespace {

void FoldCapitals(std::string &Bytes)
{
    // Every byte of a multi-byte UTF-8 character is 0x80 or above, so this range test never
    // touches one.
    for (char &c : Bytes)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

} // namespace

TDecodedText DecodeText(std::string_view Bytes)
{
    const QByteArrayView view(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    TDecodedText decoded{utf8.decode(view), true};
    if (utf8.hasError())
        decoded = {Cp1251::Decode(Bytes), false};
    decoded.Text = TextCaps::PaneBreaks(decoded.Text);
    return decoded;
}

std::string WordBytes(const QString &Text, bool Fold)
{
    const QByteArray utf8 = Text.toUtf8();
    std::string bytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    if (Fold)
        FoldCapitals(bytes);
    return bytes;
}
