/*
 * Builds the about dialog at a fixed width of 440 pixels. An icon tile sits beside the name, the
 * version and a wrapped legal note. Below them are a right-aligned row of two text buttons and a
 * close box. Each link button closes the dialog with accept before it emits its signal. The close
 * button rejects the dialog. sizeHint asks the layout for its height at the current width, so the
 * whole wrapped note is shown.
 */
#include "screens/about_dialog.h"

#include "app_theme.h"
#include "screens/screen_parts.h"
#include "ui/icon_tile.h"
#include "ui/text_label.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace corvessa {

// QStringLiteral needs these build-set macros to expand to string literals.
QString AboutDialog::portalHost() { return QStringLiteral(CORVESSA_PORTAL_HOST); }
QString AboutDialog::version() { return QStringLiteral(CORVESSA_VERSION); }

QString AboutDialog::legalNote() {
    return QStringLiteral("© 2026 Corvessa. Lecciones del portal de formación %1, para uso interno de las tiendas.")
        .arg(portalHost());
}

QSize AboutDialog::sizeHint() const {
    // totalHeightForWidth includes the layout's margins, so it gives the full height at the fixed
    // width.
    return {width(), layout()->totalHeightForWidth(width())};
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("Acerca de Corvessa"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#AboutDialog { background: white; }"));
    setFixedWidth(440);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(28, 26, 22, 18);
    col->setSpacing(0);

    auto* head = new QHBoxLayout;
    head->setSpacing(18);
    head->addWidget(new IconTile(QStringLiteral("format_paint"), 56, 30, Palette::navy, Palette::white, this, 16, true), 0,
                    Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(makeText(QStringLiteral("Corvessa"), TextStyles::font(22, QFont::Bold), Palette::ink, 1, this));
    texts->addWidget(makeText(QStringLiteral("Versión ") + version(), TextStyles::font(14), Palette::secondaryGrey, 1, this));
    texts->addSpacing(14);
    auto* legal = makeText(legalNote(), TextStyles::font(13), Palette::secondaryGrey, 0, this);
    legal->setObjectName(QStringLiteral("LegalNote"));
    legal->setLineHeight(1.45);
    texts->addWidget(legal);
    head->addLayout(texts, 1);
    col->addLayout(head);
    col->addSpacing(18);

    auto* links = new QHBoxLayout;
    links->setSpacing(Gap::xs);
    links->addStretch(1);
    m_licenses = makeTextButton(QStringLiteral("Licencias"), this);
    m_licenses->setObjectName(QStringLiteral("VerLicencias"));
    // Auto-default is turned off, so Enter never goes to the link buttons; only Close is the
    // default button.
    m_licenses->setAutoDefault(false);
    links->addWidget(m_licenses);
    connect(m_licenses, &QPushButton::clicked, this, [this] {
        // accept runs first, so the dialog has closed by the time the signal's receivers run.
        accept();
        emit licensesRequested();
    });
    m_credits = makeTextButton(QStringLiteral("Ver créditos de imagen"), this);
    m_credits->setObjectName(QStringLiteral("VerCreditos"));
    m_credits->setAutoDefault(false);
    links->addWidget(m_credits);
    col->addLayout(links);
    connect(m_credits, &QPushButton::clicked, this, [this] {
        accept();
        emit creditsRequested();
    });
    col->addSpacing(8);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setText(QStringLiteral("Cerrar"));
    // The platform's standard icon for Close is missing from many themes and shows broken.
    close->setIcon(QIcon());
    close->setProperty("kind", "outlined");
    // The box has already styled its button: apply the outlined look now.
    close->style()->unpolish(close);
    close->style()->polish(close);
    close->setCursor(Qt::PointingHandCursor);
    // Close is both the default button and focused, so Enter triggers it.
    close->setDefault(true);
    close->setFocus();
    // Close has the reject role, so the box emits rejected and the dialog is rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(buttons);
}

} // namespace corvessa
