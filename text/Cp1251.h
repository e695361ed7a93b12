// The one 8-bit character set in which the panes show bytes: Windows-1251, with the unassigned byte
// 0x98 shown as U+0098 so that every byte maps to one character and back.
#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace Cp1251 {

QChar ToChar(unsigned char Byte);
// A character outside the set becomes '?', so that pasted text always has a byte to be saved as.
unsigned char ToByte(QChar Char);

QString Decode(std::string_view Bytes);
std::string Encode(QStringView Text);

} // namespace Cp1251
