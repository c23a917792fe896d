/*
 * Maps each measuring tool to the text saved in settings, its translated menu title and its
 * picking key, and reads a tool back from that saved text. Parsing loops over allMeasureTools and
 * compares against rawValue, so a new tool needs a case in every switch and an entry in that list.
 */
#include "store/MeasureTool.h"

#include <QCoreApplication>
#include <Qt>

QList<MeasureTool> allMeasureTools()
{
    return {MeasureTool::Line, MeasureTool::Box, MeasureTool::Spacing, MeasureTool::Free};
}

QString rawValue(MeasureTool tool)
{
    switch (tool) {
    case MeasureTool::Line:
        return QStringLiteral("line");
    case MeasureTool::Box:
        return QStringLiteral("box");
    case MeasureTool::Spacing:
        return QStringLiteral("spacing");
    case MeasureTool::Free:
        return QStringLiteral("free");
    }
    // Reached only for a value outside the enum; the empty text matches no tool when read back.
    return {};
}

std::optional<MeasureTool> measureToolFromRawValue(const QString &raw)
{
    // An exact, case-sensitive match, so "Line" or " line" reads as no tool.
    for (MeasureTool tool : allMeasureTools()) {
        if (raw == rawValue(tool))
            return tool;
    }
    return std::nullopt;
}

QString title(MeasureTool tool)
{
    switch (tool) {
    case MeasureTool::Line:
        // The shared "MeasureTool" context keeps all four titles together in the translation
        // files.
        return QCoreApplication::translate("MeasureTool", "Line");
    case MeasureTool::Box:
        return QCoreApplication::translate("MeasureTool", "Box");
    case MeasureTool::Spacing:
        return QCoreApplication::translate("MeasureTool", "Spacing");
    case MeasureTool::Free:
        return QCoreApplication::translate("MeasureTool", "Free");
    }
    return {};
}

int toolKey(MeasureTool tool)
{
    switch (tool) {
    case MeasureTool::Line:
        return Qt::Key_L;
    case MeasureTool::Box:
        return Qt::Key_B;
    case MeasureTool::Spacing:
        return Qt::Key_S;
    case MeasureTool::Free:
        return Qt::Key_F;
    }
    // Zero for a value outside the enum, which matches no real key.
    return 0;
}

bool readsScreenPixels(MeasureTool tool)
{
    return tool == MeasureTool::Spacing;
}
