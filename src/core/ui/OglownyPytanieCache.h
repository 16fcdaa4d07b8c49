#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The question of the global state "Pamięć podręczna może zawierać niekompletne dane.": the
// event reading asks it when the cached days of a vehicle may lack data. Created for one question,
// shown modally, freed; the answer is 1 (ask the server now), 2 (do not ask again today for this
// vehicle and period) or 0 (use the stored data: the default button, and any other way of
// closing the window).
class TOPytanieNiekompletnyCache : public QDialog
{
    Q_OBJECT
public:
    explicit TOPytanieNiekompletnyCache(const QString &tekst, QWidget *parent = nullptr);

    int Odpowiedz = 0;
    QLabel *Label1 = nullptr;
    QPushButton *BtnTak = nullptr;
    QPushButton *BtnNieDzis = nullptr;
    QPushButton *BtnNie = nullptr;

    // Asks the question with the text in its first line.
    static int Zapytaj(const QString &tekst);
};
