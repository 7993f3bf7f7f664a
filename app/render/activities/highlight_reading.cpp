/*
 * Builds a read-only view of a highlight block: a heading, the prompt, then each word as its own
 * wrapped text in a rounded page-coloured box, with nothing to tap and nothing reported.
 */
#include "render/activities/highlight_reading.h"

#include "render/activity_chrome.h"

#include <QVBoxLayout>

namespace corvessa {

using namespace activities;

HighlightReading::HighlightReading(const QColor& accent, const activity::HighlightReading& input, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("HighlightReading"));
    auto* column = activityColumn(this);
    addLabel(column, new Label(QStringLiteral("Marca en el texto"), accent, this));
    column->addWidget(makePrompt(input.prompt, this));
    column->addSpacing(12);
    auto* box = new Box(Palette::page, Palette::hairline, 1.0, 12, this);
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(14, 12, 14, 12);
    auto* flow = new FlowBox(6, 6, box);
    for (const QString& word : input.words) flow->flow()->addWidget(new WrapText(word, TextStyles::font(16), Palette::ink, flow));
    inner->addWidget(flow);
    // Screen readers get the box as one space-joined sentence, so words "El" and "gato" are read
    // as "El gato" rather than one word at a time.
    box->setAccessibleName(input.words.join(QLatin1Char(' ')));
    column->addWidget(box);
}

} // namespace corvessa
