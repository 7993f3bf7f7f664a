#pragma once
// The about dialog: name, version and legal note, a button to the image credits, and the
// toolkit's standard close button.
#include <QDialog>

class QPushButton;

namespace corvessa {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // The host of the training portal the lessons come from.
    static constexpr const char* portalHost = "corvessa.example";
    static constexpr const char* version = "0.1.0";
    static QString legalNote();

    explicit AboutDialog(QWidget* parent = nullptr);
    QPushButton* creditsButton() const { return m_credits; }

signals:
    // "Ver créditos de imagen" was chosen; the dialog has already closed.
    void creditsRequested();

private:
    QPushButton* m_credits;
};

} // namespace corvessa
