#pragma once
// The home screen for a ready Library.
#include "data/library.h"

#include <QWidget>
#include <memory>

class QVBoxLayout;

namespace corvessa {

class HomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit HomeScreen(std::shared_ptr<Library> library, QWidget* parent = nullptr);
    Library& library() const { return *m_library; }
    QStringList areaNames() const { return m_names; }

signals:
    void loaded();

private:
    void reload();
    std::shared_ptr<Library> m_library;
    QVBoxLayout* m_list;
    QStringList m_names;
};

} // namespace corvessa
