#pragma once
// The main window: the frame that holds the declarant and declaration lists
// and the summary screens. Closing it releases every manager of the run.

#include <QMainWindow>
#include <QString>

class QMdiArea;

namespace corvane::forms {

class Mdi : public QMainWindow {
    Q_OBJECT
public:
    explicit Mdi(QWidget *parent = nullptr);
    QString strIdioma;  // "E" Basque, anything else Spanish
    QMdiArea *area() const { return m_area; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QMdiArea *m_area;
};

}  // namespace corvane::forms
