#pragma once
// The about dialog: name, version and legal note, buttons to the image credits and to the
// licences, and the toolkit's standard close button.
#include <QDialog>

class QPushButton;

namespace corvessa {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // The host of the training portal the lessons come from and the version, both set by the build.
    static QString portalHost();
    static QString version();
    static QString legalNote();

    explicit AboutDialog(QWidget* parent = nullptr);
    QPushButton* creditsButton() const { return m_credits; }
    QPushButton* licensesButton() const { return m_licenses; }
    // The wrapped legal note decides the height at the dialog's fixed width.
    QSize sizeHint() const override;

signals:
    // "Ver créditos de imagen" was chosen; the dialog has already closed.
    void creditsRequested();
    // "Licencias" was chosen; the dialog has already closed.
    void licensesRequested();

private:
    QPushButton* m_credits;
    QPushButton* m_licenses;
};

} // namespace corvessa
