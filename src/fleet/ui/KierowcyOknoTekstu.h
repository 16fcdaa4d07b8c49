#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// A plain modal window with read-only lines and "Zamknij": the CSV import's "Podsumowanie" and
// the drivers editor's "Lista pojazdów".
class TKierowcyOknoTekstu : public QDialog
{
    Q_OBJECT
public:
    TKierowcyOknoTekstu(const QString &caption, const QStringList &lines,
                        QWidget *parent = nullptr);

    QPlainTextEdit *Tekst = nullptr;
    QPushButton *bZamknij = nullptr;
};
