#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// The text of INI files in QSettings' syntax, edited one key at a time.
namespace IniText {

// A value as one line's right-hand side, read back by QSettings as the same value: text,
// numbers and booleans as text, byte arrays as @ByteArray(...), rectangles, sizes and points
// as @Rect/@Size/@Point, any other streamable value as @Variant(...).
QByteArray encodeValue(const QVariant &value);

// A top-level key as it is written on the left of '='.
QByteArray encodeKey(const QString &key);

// The file's text with the top-level key set to value. The key's value is rewritten where it
// stands (every line of it, if it appears more than once); a missing key gets a line of its
// own in the general section. Every other byte stays as it was.
QByteArray withValue(const QByteArray &text, const QString &key, const QVariant &value);

} // namespace IniText
