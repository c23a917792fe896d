#pragma once

#include <QString>

// The one rule for how much of a note counts: the first 32 grapheme clusters. A typed note is
// stored so; a note loaded from the file is kept as it is but shown and edited so, and showing
// it costs the same whatever its length.
namespace NoteText {

constexpr int MaxLength = 32; // grapheme clusters

// The first count grapheme clusters of text, or the whole text when it is shorter. Looks at a
// bounded prefix only, so a note of megabytes costs what a short one does.
QString firstGraphemes(const QString &text, int count = MaxLength);

// The note as the row shows it: its first 32 grapheme clusters on one line (line and paragraph
// breaks as spaces).
QString shown(const QString &note);

} // namespace NoteText
