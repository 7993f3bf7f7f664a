#pragma once
// The about dialog: name, version and legal note, a button to the image credits, and the
// toolkit's standard close button.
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
    // The wrapped legal note decides the height at the dialog's fixed width.
    QSize sizeHint() const override;

signals:
    // "Ver créditos de imagen" was chosen; the dialog has already closed.
    void creditsRequested();

private:
    QPushButton* m_credits;
};

} // namespace corvessa
