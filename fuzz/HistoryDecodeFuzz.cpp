// The history parser against QJsonDocument: the same verdict and the same measurements for any
// bytes, and whatever it reads is written back to bytes that read the same.
#include "store/HistoryFileFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QList<Measurement>> fast = HistoryFileFormat::decode(bytes);
    const std::optional<QList<Measurement>> reference =
        HistoryFileFormat::decodeThroughJsonDocument(bytes);
    // QJsonDocument drops a byte order mark at the start of a string value; this parser keeps
    // the user's character, so those inputs are held only to the round trip below.
    const bool startsAStringWithByteOrderMark = bytes.contains("\"\xEF\xBB\xBF");
    if (fast != reference && !startsAStringWithByteOrderMark)
        std::abort();
    if (fast) {
        const QByteArray written = HistoryFileFormat::encode(*fast);
        if (written != HistoryFileFormat::encodeThroughJsonDocument(*fast))
            std::abort();
        if (HistoryFileFormat::decode(written) != fast)
            std::abort();
    }
    return 0;
}
