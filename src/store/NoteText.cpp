#include "store/NoteText.h"

#include <QTextBoundaryFinder>

namespace NoteText {

namespace {
// The finder reads its whole text up front: give it no more than 32 clusters can take, unless
// they stack combining marks by the dozen (cut then; the rest is never shown anyway).
constexpr qsizetype UnitsPerCluster = 32;
} // namespace

QString firstGraphemes(const QString &text, int count)
{
    const qsizetype bound = qsizetype(count) * UnitsPerCluster;
    const QString head = text.size() > bound ? text.first(bound) : text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, head);
    for (int i = 0; i < count; ++i) {
        if (finder.toNextBoundary() < 0)
            return head;
    }
    return head.left(finder.position());
}

QString shown(const QString &note)
{
    QString line = firstGraphemes(note);
    for (QChar &ch : line) {
        if (ch == u'\n' || ch == u'\r' || ch == u'\v' || ch == u'\f' ||
            ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator || ch == u'\u0085')
            ch = u' ';
    }
    return line;
}

} // namespace NoteText
